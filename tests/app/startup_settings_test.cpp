// Start-up and the settings file: the library check, the first start, what is
// restored from the file and the bytes written back at close.
#include <QComboBox>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

#include "app/library_check.h"
#include "window_fixture.h"

namespace brim::test {
namespace {

TEST(WindowStartup, AMissingLibraryIsNamedAndTheWindowIsNotOffered) {
  TWindowRig rig;
  TModalAnswerer answerer;
  std::vector<std::string> libraries = RequiredLibraries();
  libraries.insert(libraries.begin() + 1, "libbrimtavel-missing.so.1");
  TStartOptions options;
  options.requiredLibraries = libraries;
  TfrmBrimtavel& window = rig.Open(options);

  EXPECT_FALSE(window.Started());
  EXPECT_FALSE(window.isVisible());
  ASSERT_EQ(answerer.Texts().size(), 1u);
  EXPECT_EQ(answerer.Texts()[0],
            "Brimtavel can't start because \"libbrimtavel-missing.so.1\" is missing from your computer. "
            "Try reinstalling the program to fix this problem.");
  rig.window.reset();
  EXPECT_FALSE(fs::exists(rig.ini));  // a window that never started saves nothing
}

TEST(WindowStartup, TheBuildsOwnLibrariesAreFound) {
  for (const auto& name : RequiredLibraries()) EXPECT_TRUE(LibraryLoadable(name)) << name;
  EXPECT_FALSE(LibraryLoadable("libbrimtavel-missing.so.1"));
  EXPECT_FALSE(LibraryLoadable("/usr/lib/x86_64-linux-gnu/libavcodec.so.59"));  // names only
}

TEST(WindowStartup, FirstStartWithoutSettingsFile) {
  TWindowRig rig;
  TModalAnswerer answerer;
  TfrmBrimtavel& w = rig.Open();
  ASSERT_TRUE(w.Started());

  EXPECT_EQ(Text(w.cboBitrate->currentText()), "96 kbps");
  EXPECT_EQ(w.cboBitrate->count(), 24);
  EXPECT_TRUE(w.rbSaveTo->isChecked());
  EXPECT_FALSE(w.chkRelative->isChecked());
  EXPECT_EQ(w.cboOutputPath->count(), 0);
  EXPECT_FALSE(w.chkJointStereo->isVisible());
  EXPECT_EQ(Text(w.lblProgress->text()), "Idle");
  EXPECT_EQ(Text(w.windowTitle()), "Brimtavel");
  EXPECT_EQ(Text(w.lblStatus->text()), "Brimtavel for Linux 1.50");
  // The rate selection ran the change handling once on the empty list.
  EXPECT_EQ(Text(w.lblHeader->text()), "Files:");
  EXPECT_EQ(Text(w.lblGreen->text()), "0 files");
  EXPECT_EQ(Text(w.lblYellow->text()), "0 files");
  EXPECT_EQ(Text(w.lblRed->text()), "0 files");
  EXPECT_EQ(Text(w.lblNotValid->text()), std::string(12, ' '));
  EXPECT_EQ(Text(w.lblOldSize->text()), "Old: 0 b");
  EXPECT_EQ(Text(w.lblNewSize->text()), "New: 0 b");
  EXPECT_EQ(w.MetersDefaultSize, 242);
  EXPECT_TRUE(answerer.Texts().empty());
  // The tool bar's pictures are drawn (the SVG support is installed and the
  // pictures are compiled in).
  for (QToolButton* button : {w.btnAddFiles, w.btnAddFolder, w.btnRemove, w.btnClear, w.btnStart}) {
    const QImage picture = button->icon().pixmap(48, 48).toImage();
    ASSERT_FALSE(picture.isNull()) << Text(button->text());
    EXPECT_GT(picture.pixelColor(24, 24).alpha(), 0) << Text(button->text());
  }

  // The first choice of a VBR entry shows the notice.
  w.cboBitrate->setCurrentIndex(16);
  ASSERT_EQ(answerer.Texts().size(), 1u);
  EXPECT_EQ(answerer.Texts()[0].rfind("In Variable Bitrate (VBR) coding", 0), 0u);
  rig.Close();

  // A first run with no folder chosen writes no "OutputPath" section.
  const std::vector<unsigned char> bytes = ReadAll(rig.ini);
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xFE);
  EXPECT_EQ(rig.IniText(),
            "[Settings]\nBitrate=16\nSaveToSource=0\nJointStereo=0\nRelativePath=0\nDontShowVBRWarning=1\n\n");
}

TEST(WindowSettings, BitrateValuesOfTheWrongRangeOrForm) {
  const struct {
    const char* stored;
    int expected;
  } cases[] = {{"30", 7}, {"-1", 7}, {"0x10", 16}, {"abc", 7}, {"23", 23}, {"0", 0}};
  for (const auto& c : cases) {
    TWindowRig rig;
    TModalAnswerer answerer;
    rig.WriteIni(std::string("[Settings]\nBitrate=") + c.stored + "\nDontShowVBRWarning=1\n\n");
    TfrmBrimtavel& w = rig.Open();
    EXPECT_EQ(w.cboBitrate->currentIndex(), c.expected) << c.stored;
    EXPECT_TRUE(answerer.Texts().empty()) << c.stored;
  }
}

TEST(WindowSettings, HistoryStopsAtTheFirstMissingPathKey) {
  TWindowRig rig;
  rig.WriteIni("[OutputPath]\nPath0=/music/first/\nPath2=/music/third/\n\n");
  TfrmBrimtavel& w = rig.Open();
  ASSERT_EQ(w.cboOutputPath->count(), 1);
  EXPECT_EQ(Text(w.cboOutputPath->itemText(0)), "/music/first/");
  EXPECT_EQ(Text(w.cboOutputPath->currentText()), "/music/first/");
}

// Everything the user chose comes back at the next start, and a file edited
// by hand keeps what the program does not write itself, in its order.
TEST(WindowSettings, RoundTripKeepsUnknownSectionsAndKeys) {
  TWindowRig rig;
  TModalAnswerer answerer;
  rig.WriteIni(
      "[Window]\nLeft=10\n\n"
      "[settings]\nTheme=dark\nbitrate=3\nSaveToSource=1\nRelativePath=1\nJointStereo=1\n\n"
      "[OutputPath]\nPath0=/b/\nPath1=/a/\n\n");
  {
    TfrmBrimtavel& w = rig.Open();
    EXPECT_EQ(Text(w.cboBitrate->currentText()), "192 kbps");
    EXPECT_TRUE(w.rbSaveToSource->isChecked());
    EXPECT_TRUE(w.chkRelative->isChecked());
    EXPECT_TRUE(w.chkJointStereo->isChecked());
    EXPECT_FALSE(w.cboOutputPath->isEnabled());  // beside the sources: no folder to edit
    ASSERT_EQ(w.cboOutputPath->count(), 2);
    EXPECT_EQ(Text(w.cboOutputPath->itemText(0)), "/b/");
    EXPECT_EQ(Text(w.cboOutputPath->itemText(1)), "/a/");

    w.cboBitrate->setCurrentIndex(20);  // a VBR choice: the notice, once
    w.rbSaveTo->setChecked(true);
    w.cboOutputPath->setEditText("/c");  // committed by the close
    rig.Close();
  }
  EXPECT_EQ(rig.IniText(),
            "[Window]\nLeft=10\n\n"
            "[settings]\nTheme=dark\nbitrate=20\nSaveToSource=0\nRelativePath=1\nJointStereo=1\n"
            "DontShowVBRWarning=1\n\n"
            "[OutputPath]\nPath0=/c/\nPath1=/b/\nPath2=/a/\n\n");
  ASSERT_EQ(answerer.Texts().size(), 1u);

  // The next start selects the VBR choice without the notice.
  TfrmBrimtavel& again = rig.Open();
  EXPECT_EQ(again.cboBitrate->currentIndex(), 20);
  EXPECT_TRUE(again.rbSaveTo->isChecked());
  EXPECT_EQ(Text(again.cboOutputPath->currentText()), "/c/");
  EXPECT_EQ(answerer.Texts().size(), 1u);
}

TEST(WindowSettings, ClosingKeepsAFolderTypedWithoutReturn) {
  TWindowRig rig;
  TfrmBrimtavel& w = rig.Open();
  w.cboOutputPath->setFocus();
  QTest::keyClicks(w.cboOutputPath, "/tmp/typed out");
  rig.Close();
  EXPECT_NE(rig.IniText().find("[OutputPath]\nPath0=/tmp/typed out/\n"), std::string::npos) << rig.IniText();
}

TEST(WindowSettings, AnUnwritableSettingsFolderIsSilent) {
  TWindowRig rig;
  WriteAll(rig.dir / "config", {'x'});  // a file where the folder would be
  TModalAnswerer answerer;
  rig.Open();
  rig.Close();
  EXPECT_TRUE(answerer.Texts().empty());
  EXPECT_FALSE(fs::exists(rig.ini));
}

}  // namespace
}  // namespace brim::test
