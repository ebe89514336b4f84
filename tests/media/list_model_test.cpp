// The list's table model as views see it: Qt's model tester watches it
// through additions, removals, clearing and a cancelled listing, and its
// roles give the texts and raw values views sort and draw by.
#include <gtest/gtest.h>

#include <filesystem>

#include "media/media_controller.h"
#include "media_test_support.h"
#include "support/model_checker.h"

namespace brim::test {
namespace {

namespace fs = std::filesystem;

TEST(ListModel, StaysConsistentThroughAdditionsRemovalsClearingAndACancelledListing) {
  TTempDir tmp;
  TFakeFrontEnd fe;
  TMediaController c(fe, fe);
  TLocaleScope locale{QLocale::c()};
  TModelChecker checker(&c.Model());
  TFileListModel& model = c.Model();

  std::vector<std::string> paths;
  for (const char* name : {"a.mp3", "b.mp3", "c.mp3", "d.mp3"}) {
    CopyTone(tmp / name);
    paths.push_back((tmp / name).string());
  }
  c.AddPaths({paths[0], paths[1]});
  EXPECT_EQ(model.rowCount(), 2);
  c.AddPaths({paths[2], paths[3], paths[0]});  // the duplicate goes
  EXPECT_EQ(model.rowCount(), 4);
  c.SetRate(0);
  c.RemoveRows({3, 1});
  EXPECT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.index(1, TFileListModel::clmnFile).data().toString().toStdString(), paths[2]);

  int asked = 0;
  c.SetCancelCheck([&] { return ++asked > 1; });
  CopyTone(tmp / "e.mp3");
  EXPECT_TRUE(c.AddPaths({(tmp / "e.mp3").string()}).cancelled);
  c.SetCancelCheck({});
  EXPECT_EQ(model.rowCount(), 2);

  c.ClearList();
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_EQ(checker.Complaints(), std::vector<std::string>{});
}

TEST(ListModel, RolesGiveTextsForPeopleAndRawValuesForSortingAndDrawing) {
  TTempDir tmp;
  TFakeFrontEnd fe;
  TMediaController c(fe, fe);
  TLocaleScope locale{QLocale::c()};
  CopyTone(tmp / "a.mp3");
  WriteAll(tmp / "bad.mp3", {'x'});
  c.AddPaths({(tmp / "a.mp3").string(), (tmp / "bad.mp3").string()});
  const TFileListModel& m = c.Model();
  ASSERT_EQ(m.rowCount(), 2);
  ASSERT_EQ(m.columnCount(), TFileListModel::kColumnCount);

  const auto cell = [&](int row, int column, int role) { return m.index(row, column).data(role); };
  EXPECT_EQ(m.headerData(TFileListModel::clmnSize, Qt::Horizontal).toString(), "Old | New size");
  EXPECT_EQ(cell(0, TFileListModel::clmnFile, Qt::DisplayRole).toString().toStdString(), (tmp / "a.mp3").string());
  EXPECT_EQ(cell(0, TFileListModel::clmnSize, TFileListModel::kValueRole).toLongLong(),
            static_cast<qint64>(fs::file_size(tmp / "a.mp3")));
  EXPECT_EQ(cell(1, TFileListModel::clmnSize, Qt::DisplayRole).toString(), "Not valid");
  EXPECT_EQ(cell(1, TFileListModel::clmnSize, TFileListModel::kValueRole).toLongLong(), 1);
  EXPECT_EQ(cell(0, TFileListModel::clmnFile, TFileListModel::kClassRole).toInt(), kClassGreen);
  EXPECT_EQ(cell(1, TFileListModel::clmnFile, TFileListModel::kClassRole).toInt(), kClassNotValid);

  // No progress: no text and -1; then a value as text and as a number.
  EXPECT_FALSE(cell(0, TFileListModel::clmnPercent, Qt::DisplayRole).isValid());
  EXPECT_EQ(cell(0, TFileListModel::clmnProgress, TFileListModel::kValueRole).toInt(), -1);
  c.SetRowProgress(0, 47);
  EXPECT_EQ(cell(0, TFileListModel::clmnPercent, Qt::DisplayRole).toString(), "47%");
  EXPECT_EQ(cell(0, TFileListModel::clmnProgress, TFileListModel::kValueRole).toInt(), 47);
  EXPECT_FALSE(cell(0, TFileListModel::clmnProgress, Qt::DisplayRole).isValid());  // the bar has no text

  // A failed row: its type, its class, its reason as the tool tip, and no
  // bar left at the progress it had reached.
  c.MarkRowFailed(0, "converting 'a.mp3' failed: disk full");
  EXPECT_FALSE(cell(0, TFileListModel::clmnPercent, Qt::DisplayRole).isValid());
  EXPECT_EQ(cell(0, TFileListModel::clmnProgress, TFileListModel::kValueRole).toInt(), -1);
  EXPECT_EQ(cell(0, TFileListModel::clmnSize, Qt::DisplayRole).toString(), "Error resizing file.");
  EXPECT_EQ(cell(0, TFileListModel::clmnFile, Qt::ToolTipRole).toString(), "converting 'a.mp3' failed: disk full");
  EXPECT_EQ(fe.summary.counts.not_valid, 2);
}

}  // namespace
}  // namespace brim::test
