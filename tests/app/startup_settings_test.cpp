// Start-up and the settings file as the window uses it: the FFmpeg check,
// the first start, what the window shows of the file and what it writes back
// at close. The file's own rules are in window_settings_test.cpp.
#include <QComboBox>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

#include "engine/ffmpeg_check.h"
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

TEST(WindowStartup, MissingFFmpegComponentsAreNamedInOneBoxAndTheWindowIsNotOffered) {
  using K = TFFmpegComponent::TKind;
  TWindowRig rig;
  TModalAnswerer answerer;
  // Two names this FFmpeg has no component by, among everything a conversion needs.
  std::vector<TFFmpegComponent> required = RequiredFFmpegComponents();
  required.insert(required.begin() + 1, {K::Encoder, "brimtavel_missing_encoder"});
  required.push_back({K::Filter, "brimtavel_missing_filter"});
  TStartOptions options;
  options.required_components = required;
  TfrmBrimtavel& window = rig.Open(options);

  EXPECT_FALSE(window.Started());
  EXPECT_FALSE(window.isVisible());
  ASSERT_EQ(answerer.Texts().size(), 1u);
  const std::string& text = answerer.Texts()[0];
  EXPECT_EQ(text.rfind("Brimtavel can't start because the FFmpeg libraries on this computer lack ", 0), 0u)
      << text;
  EXPECT_NE(text.find("the encoder \"brimtavel_missing_encoder\" and the audio filter "
                      "\"brimtavel_missing_filter\"."),
            std::string::npos)
      << text;
  for (const auto& present : RequiredFFmpegComponents())
    EXPECT_EQ(text.find("\"" + present.name + "\""), std::string::npos) << present.name;
  rig.window.reset();
  EXPECT_FALSE(fs::exists(rig.ini));  // a window that never started saves nothing
}

// The check asks the loaded FFmpeg itself: this build's FFmpeg has every
// component a conversion needs, and a kind is told apart from another (the
// MP3 encoder of LAME is no decoder, no filter is a muxer).
TEST(WindowStartup, TheLoadedFFmpegHasWhatAConversionNeeds) {
  using K = TFFmpegComponent::TKind;
  EXPECT_TRUE(MissingFFmpegComponents(RequiredFFmpegComponents()).empty());
  EXPECT_EQ(MissingFFmpegText({}), "");
  const std::vector<TFFmpegComponent> absent = {
      {K::Decoder, "libmp3lame"}, {K::Muxer, "anull"}, {K::Filter, "mp3"}, {K::Encoder, "mp3_nonexistent"}};
  EXPECT_EQ(MissingFFmpegComponents(absent), absent);
  const std::string lame = MissingFFmpegText({{K::Encoder, "libmp3lame"}});
  EXPECT_NE(lame.find(" lack the LAME MP3 encoder \"libmp3lame\". "), std::string::npos) << lame;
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
  EXPECT_EQ(w.PanelOldSize->width(), 0);  // both bars empty: nothing listed yet
  EXPECT_EQ(w.PanelNewYellow->width(), 0);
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

// A settings path that leads to something that is no settings file of ours
// (a link to a copy of /etc/passwd), or to a read-only one: the window leaves
// it as it is, shows no box, and says so once on standard error.
TEST(WindowSettings, AFileLeftAsItIsIsNamedOnceOnStandardError) {
  for (const bool readOnly : {false, true}) {
    SCOPED_TRACE(readOnly ? "read-only" : "a link to a copy of /etc/passwd");
    TWindowRig rig;
    fs::create_directories(rig.ini.parent_path());
    if (readOnly) {
      rig.WriteIni("[Settings]\nBitrate=3\n\n");
      fs::permissions(rig.ini, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                      fs::perm_options::replace);
    } else {
      fs::copy_file("/etc/passwd", rig.dir / "passwd");
      fs::create_symlink(rig.dir / "passwd", rig.ini);
    }
    const fs::path file = readOnly ? rig.ini : rig.dir / "passwd";
    const std::vector<unsigned char> before = ReadAll(file);
    TModalAnswerer answerer;
    ::testing::internal::CaptureStderr();
    rig.Open();
    rig.Close();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadAll(file), before);
    EXPECT_TRUE(answerer.Texts().empty());
    const std::string line = "Brimtavel: the settings were not saved: '" + rig.ini.string() +
                             (readOnly ? "' is read-only; it was left as it is\n"
                                       : "' is not a Brimtavel settings file; it was left as it is\n");
    const auto first = said.find(line);
    EXPECT_NE(first, std::string::npos) << said;
    EXPECT_EQ(said.find(line, first + 1), std::string::npos) << said;
  }
}

}  // namespace
}  // namespace brim::test
