/*
 * Routes Qt's messages through Record for the life of a checker, keeping warnings and worse in
 * state shared by the whole process.
 */
#include "support/model_checker.h"

#include <QtGlobal>

#include <mutex>

namespace brim::test {

namespace {

// The tester reports through Qt's message handler; one checker at a time.
std::mutex g_mu;
std::vector<std::string> g_complaints;
QtMessageHandler g_previous = nullptr;

void Record(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) {
    std::lock_guard lock(g_mu);
    g_complaints.push_back(text.toStdString());
  }
  if (g_previous) g_previous(type, context, text);
}

}  // namespace

TModelChecker::TModelChecker(QAbstractItemModel* model) {
  {
    std::lock_guard lock(g_mu);
    g_complaints.clear();
  }
  // Installed before the tester exists, because the tester already checks the model in its
  // constructor.
  g_previous = qInstallMessageHandler(Record);
  tester_ = std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::Warning);
}

TModelChecker::~TModelChecker() {
  // The tester goes first, so it cannot report after the handler is restored.
  tester_.reset();
  qInstallMessageHandler(g_previous);
  g_previous = nullptr;
}

const std::vector<std::string>& TModelChecker::Complaints() const { return g_complaints; }

}  // namespace brim::test
