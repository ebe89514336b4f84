// Runs Qt's model tester over a model for the life of the object and keeps
// every complaint it makes, so that a test can assert that there were none.
#pragma once

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>

#include <memory>
#include <string>
#include <vector>

namespace brim::test {

class TModelChecker {
 public:
  explicit TModelChecker(QAbstractItemModel* model);
  ~TModelChecker();
  TModelChecker(const TModelChecker&) = delete;
  TModelChecker& operator=(const TModelChecker&) = delete;

  // What the tester found wrong so far (empty: nothing).
  const std::vector<std::string>& Complaints() const;

 private:
  std::unique_ptr<QAbstractItemModelTester> tester_;
};

}  // namespace brim::test
