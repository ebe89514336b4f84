// Start-up and the settings file as the window uses it: the library check,
// the first start, what the window shows of the file and what it writes back
// at close. The file's own rules are in window_settings_test.cpp.
#include <QComboBox>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

#include "app/library_check.h"
#include "window_fixture.h"

namespace brim::test {
namespace {

// The section the window writes for its size and place (not maximized): the
// frame's top-left and the client area's size.
std::string WindowSection(const QRect& place) {
  return "[Window]\nLeft=" + std::to_string(place.left()) + "\nTop=" + std::to_string(place.top()) +
         "\nWidth=" + std::to_string(place.width()) + "\nHeight=" + std::to_string(place.height()) +
         "\nMaximized=0\n\n";
}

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
  TfrmBrimtavel& window = rig.Open();
  ASSERT_TRUE(window.Started());
  const TParts w(window);

  EXPECT_EQ(Text(w.cboBitrate->currentText()), "96 kbps");
  EXPECT_EQ(w.cboBitrate->count(), 24);
  EXPECT_TRUE(w.rbSaveTo->isChecked());
  EXPECT_FALSE(w.chkRelative->isChecked());
  EXPECT_EQ(w.cboOutputPath->count(), 0);
  EXPECT_FALSE(w.chkJointStereo->isVisible());
  EXPECT_EQ(Text(w.lblProgress->text()), "Idle");
  EXPECT_EQ(Text(window.windowTitle()), "Brimtavel");
  EXPECT_EQ(Text(w.lblStatus->text()), "Brimtavel for Linux 1.50");
  // The rate selection ran the change handling once on the empty list.
  EXPECT_EQ(Text(w.lblHeader->text()), "Files:");
  EXPECT_EQ(Text(w.lblGreen->text()), "0 files");
  EXPECT_EQ(Text(w.lblYellow->text()), "0 files");
  EXPECT_EQ(Text(w.lblRed->text()), "0 files");
  EXPECT_EQ(Text(w.lblNotValid->text()), std::string(12, ' '));
  EXPECT_EQ(Text(w.lblOldSize->text()), "Old: 0 b");
  EXPECT_EQ(Text(w.lblNewSize->text()), "New: 0 b");
  EXPECT_EQ(w.PanelOldSize->width(), 242);  // both bars full: nothing to compare yet
  EXPECT_EQ(w.PanelNewYellow->width(), 242);
  EXPECT_TRUE(answerer.Texts().empty());
  // The tool bar's pictures are drawn (the SVG support is installed and the
  // pictures are compiled in).
  for (QToolButton* button : {w.btnAddFiles, w.btnAddFolder, w.btnRemove, w.btnClear, w.btnStart}) {
    const QImage picture = button->icon().pixmap(48, 48).toImage();
    ASSERT_FALSE(picture.isNull()) << Text(button->text());
    EXPECT_GT(picture.pixelColor(24, 24).alpha(), 0) << Text(button->text());
  }

  // The first choice of a VBR entry shows the notice.
  ChooseByKeys(w.cboBitrate, 16);
  ASSERT_EQ(answerer.Texts().size(), 1u);
  EXPECT_EQ(answerer.Texts()[0].rfind("In Variable Bitrate (VBR) coding", 0), 0u);
  const QRect place(rig.window->pos(), rig.window->size());
  rig.Close();

  // A first run with no folder chosen writes no "OutputPath" section.
  const std::vector<unsigned char> bytes = ReadAll(rig.ini);
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xFE);
  EXPECT_EQ(rig.IniText(),
            "[Settings]\nBitrate=16\nSaveToSource=0\nJointStereo=0\nRelativePath=0\nDontShowVBRWarning=1\nSkipConverted=1\n\n" +
                WindowSection(place));
}

// Everything the user chose comes back at the next start, and a file edited
// by hand keeps what the program does not write itself, in its order.
TEST(WindowSettings, RoundTripKeepsUnknownSectionsAndKeys) {
  TWindowRig rig;
  QRect place;
  TModalAnswerer answerer;
  rig.WriteIni(
      "[Window]\nLeft=10\n\n"
      "[settings]\nTheme=dark\nbitrate=3\nSaveToSource=1\nRelativePath=1\nJointStereo=1\n\n"
      "[OutputPath]\nPath0=/b/\nPath1=/a/\n\n");
  {
    const TParts w(rig.Open());
    EXPECT_EQ(Text(w.cboBitrate->currentText()), "192 kbps");
    EXPECT_TRUE(w.rbSaveToSource->isChecked());
    EXPECT_TRUE(w.chkRelative->isChecked());
    EXPECT_TRUE(w.chkJointStereo->isChecked());
    EXPECT_FALSE(w.cboOutputPath->isEnabled());  // beside the sources: no folder to edit
    ASSERT_EQ(w.cboOutputPath->count(), 2);
    EXPECT_EQ(Text(w.cboOutputPath->itemText(0)), "/b/");
    EXPECT_EQ(Text(w.cboOutputPath->itemText(1)), "/a/");

    ChooseByKeys(w.cboBitrate, 20);  // VBR choices on the way: the notice, once
    QTest::mouseClick(w.rbSaveTo, Qt::LeftButton);
    TypeFolder(w.cboOutputPath, "/c", /*pressReturn=*/false);  // committed by the close
    place = QRect(rig.window->pos(), rig.window->size());
    rig.Close();
  }
  // The hand-written "Left" was no whole place; the window's own replaces it.
  EXPECT_EQ(rig.IniText(),
            WindowSection(place) +
            "[settings]\nTheme=dark\nbitrate=20\nSaveToSource=0\nRelativePath=1\nJointStereo=1\n"
            "DontShowVBRWarning=1\nSkipConverted=1\n\n"
            "[OutputPath]\nPath0=/c/\nPath1=/b/\nPath2=/a/\n\n");
  ASSERT_EQ(answerer.Texts().size(), 1u);

  // The next start selects the VBR choice without the notice.
  const TParts again(rig.Open());
  EXPECT_EQ(again.cboBitrate->currentIndex(), 20);
  EXPECT_TRUE(again.rbSaveTo->isChecked());
  EXPECT_EQ(Text(again.cboOutputPath->currentText()), "/c/");
  EXPECT_EQ(answerer.Texts().size(), 1u);
}

TEST(WindowSettings, ClosingKeepsAFolderTypedWithoutReturn) {
  TWindowRig rig;
  const TParts w(rig.Open());
  TypeFolder(w.cboOutputPath, "/tmp/typed out", /*pressReturn=*/false);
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
