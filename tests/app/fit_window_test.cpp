// "Fit into…" as a user drives it: the dialog takes a size or the free space
// of the output folder, a rate that fits is chosen in the rate box and told
// in the status bar, and a size that nothing fits into changes nothing.
#include <QDialog>
#include <QLineEdit>

#include "media/bitrate_table.h"
#include "media/size_string.h"
#include "window_fixture.h"

namespace brim::test {
namespace {

class WindowFit : public TWindowTest {
 protected:
  // Clicks "Fit into…" and returns the dialog it opens, which stays open
  // for the test to use.
  QDialog* OpenFitDialog() {
    answerer.paused = true;
    auto* button = Part<QPushButton>(*w, "btnFit");
    if (!button) return nullptr;
    EXPECT_EQ(Shown(button->text()), "Fit into…");
    QTest::mouseClick(button, Qt::LeftButton);
    QDialog* dialog = nullptr;
    WaitFor([&] { return (dialog = w->findChild<QDialog*>("dlgFit")) != nullptr && dialog->isVisible(); },
            std::chrono::seconds(5));
    return dialog;
  }
  // Types text as the size (replacing what is there) and clicks "Fit".
  void FitInto(QDialog* dialog, const std::string& text) {
    auto* edit = Part<QLineEdit>(*dialog, "edtFitSize");
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromStdString(text));
    QTest::mouseClick(Part<QPushButton>(*dialog, "btnFitNow"), Qt::LeftButton);
    QApplication::processEvents();
  }
  int64_t TotalAt(int choice) const {
    int64_t total = 0;
    for (const TMediaRow& row : w->Media().Rows()) total += EstimateNewSize(row.basis, choice);
    return total;
  }
};

TEST_F(WindowFit, ASizeChoosesTheRateThatFitsAndNothingFittingChangesNothing) {
  w->AddPaths({rig.Tone(src / "a.mp3", 3.0, 0).string(), rig.Tone(src / "b.mp3", 2.0, 1).string()});
  w->Media().WaitForListing();
  QApplication::processEvents();
  ASSERT_EQ(w->Media().RowCount(), 2u);
  const int at128 = 5;  // "128 kbps"
  ASSERT_EQ(Shown(ui.cboBitrate->itemText(at128)), "128 kbps");

  // Sizes that are not sizes, and one that not even 32 kbps fits: the
  // dialog says why and stays; nothing changes.
  const std::string before = Text(ui.lblProgress->text());
  QDialog* dialog = OpenFitDialog();
  ASSERT_NE(dialog, nullptr);
  FitInto(dialog, "8G");
  auto* answer = Part<QLabel>(*dialog, "lblFitAnswer");
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_NE(Text(answer->text()).find("\"8G\" is not a size"), std::string::npos) << Text(answer->text());
  FitInto(dialog, "1 kB");
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(Text(answer->text()).rfind("Even at 32 kbps the 2 files need ", 0), 0u) << Text(answer->text());
  EXPECT_EQ(ui.cboBitrate->currentIndex(), kDefaultBitrateChoice);
  EXPECT_EQ(w->Media().Rate(), kDefaultBitrateChoice);
  EXPECT_EQ(Text(ui.lblProgress->text()), before);

  // Exactly the 128 kbps total, in bytes: 128 kbps is chosen as a user's
  // choice is (the rows are estimated at it) and the line is in the status bar.
  const int64_t size = TotalAt(at128);
  ASSERT_LT(size, TotalAt(at128 - 1));
  FitInto(dialog, std::to_string(size));
  EXPECT_TRUE(WaitFor([&] { return w->findChild<QDialog*>("dlgFit") == nullptr; }, std::chrono::seconds(5)));
  EXPECT_EQ(ui.cboBitrate->currentIndex(), at128);
  EXPECT_EQ(w->Media().Rate(), at128);
  for (const TMediaRow& row : w->Media().Rows()) EXPECT_EQ(row.new_size, EstimateNewSize(row.basis, at128));
  EXPECT_EQ(w->Media().Summary().meters.new_total, size);
  EXPECT_EQ(Text(ui.lblProgress->text()), "At 128 kbps the 2 files need " +
                                              DecimalAndBinarySizeText(size, Text(QLocale().decimalPoint())) +
                                              " of " + DecimalAndBinarySizeText(size, Text(QLocale().decimalPoint())));

  // Cancel changes nothing.
  dialog = OpenFitDialog();
  ASSERT_NE(dialog, nullptr);
  QTest::keyClick(dialog, Qt::Key_Escape);
  EXPECT_TRUE(WaitFor([&] { return w->findChild<QDialog*>("dlgFit") == nullptr; }, std::chrono::seconds(5)));
  EXPECT_EQ(w->Media().Rate(), at128);
}

// The free space of the output folder (a disk with room to spare here): the
// highest rate; rows done before are not counted.
TEST_F(WindowFit, TheFreeSpaceOfTheOutputFolderAndOnlyTheRowsToConvert) {
  w->AddPaths({rig.Tone(src / "a.mp3", 2.0, 0).string()});
  w->Media().WaitForListing();
  TypeFolder(ui.cboOutputPath, (rig.dir / "out" / "new").string());
  QTest::mouseClick(ui.rbSaveTo, Qt::LeftButton);
  QApplication::processEvents();
  ChooseByKeys(ui.cboBitrate, 9);  // "64 kbps"

  QDialog* dialog = OpenFitDialog();
  ASSERT_NE(dialog, nullptr);
  QTest::mouseClick(Part<QRadioButton>(*dialog, "rbFitFree"), Qt::LeftButton);
  QTest::mouseClick(Part<QPushButton>(*dialog, "btnFitNow"), Qt::LeftButton);
  EXPECT_TRUE(WaitFor([&] { return w->findChild<QDialog*>("dlgFit") == nullptr; }, std::chrono::seconds(5)));
  EXPECT_EQ(ui.cboBitrate->currentIndex(), 0);
  EXPECT_EQ(Text(ui.lblProgress->text()).rfind("At 320 kbps the 1 file needs ", 0), 0u) << Text(ui.lblProgress->text());

  // Once converted (at 64 kbps, where it gets smaller), the row is done:
  // there is nothing left to fit.
  answerer.paused = false;
  ChooseByKeys(ui.cboBitrate, 9);
  QTest::mouseClick(ui.btnStart, Qt::LeftButton);
  ASSERT_TRUE(WaitForBatchEnd(*w));
  dialog = OpenFitDialog();
  ASSERT_NE(dialog, nullptr);
  FitInto(dialog, "1 kB");
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(Text(Part<QLabel>(*dialog, "lblFitAnswer")->text()), "No files to convert: nothing to fit");
  QTest::keyClick(dialog, Qt::Key_Escape);
}

}  // namespace
}  // namespace brim::test
