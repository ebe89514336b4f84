// The choices of a copy for a device in "Output Location": the tree below
// the added folders, which excludes "Keep the original folder structure",
// and the original names; their own keys in the settings file; greyed, with
// the reason, while the output folder is among the sources.
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include "window_fixture.h"

namespace brim::test {
namespace {

QCheckBox* TreeBelowAdded(QWidget& w) { return Part<QCheckBox>(w, "chkTreeBelowAdded"); }
QCheckBox* OriginalNames(QWidget& w) { return Part<QCheckBox>(w, "chkOriginalNames"); }

TEST(WindowDeviceChoices, SavedUnderTheirOwnKeysAndRestored) {
  TWindowRig rig;
  {
    const TParts ui(rig.Open());
    QTest::mouseClick(ui.chkRelative, Qt::LeftButton);
    ASSERT_TRUE(ui.chkRelative->isChecked());
    QTest::mouseClick(TreeBelowAdded(*ui.window), Qt::LeftButton);
    EXPECT_TRUE(TreeBelowAdded(*ui.window)->isChecked());
    EXPECT_FALSE(ui.chkRelative->isChecked());  // the two trees exclude each other
    QTest::mouseClick(OriginalNames(*ui.window), Qt::LeftButton);
    EXPECT_EQ(rig.window->Media().OutputLayout(), TOutputLayout::InFolderKeepingTreeBelowAdded);
    EXPECT_TRUE(rig.window->Media().OriginalNames());
    rig.Close();
  }
  std::string ini = rig.IniText();
  EXPECT_NE(ini.find("\nRelativePath=0\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("\nTreeBelowAdded=1\nOriginalNames=1\n"), std::string::npos) << ini;
  {
    const TParts ui(rig.Open());
    EXPECT_TRUE(TreeBelowAdded(*ui.window)->isChecked());
    EXPECT_TRUE(OriginalNames(*ui.window)->isChecked());
    EXPECT_FALSE(ui.chkRelative->isChecked());
    EXPECT_EQ(rig.window->Media().OutputLayout(), TOutputLayout::InFolderKeepingTreeBelowAdded);
    EXPECT_TRUE(rig.window->Media().OriginalNames());
    // Back to the folder structure: the tree below the added folders goes off.
    QTest::mouseClick(ui.chkRelative, Qt::LeftButton);
    EXPECT_FALSE(TreeBelowAdded(*ui.window)->isChecked());
    EXPECT_EQ(rig.window->Media().OutputLayout(), TOutputLayout::InFolderKeepingTree);
    // Beside the sources neither can be chosen.
    QTest::mouseClick(ui.rbSaveToSource, Qt::LeftButton);
    EXPECT_FALSE(TreeBelowAdded(*ui.window)->isEnabled());
    EXPECT_FALSE(OriginalNames(*ui.window)->isEnabled());
    rig.Close();
  }
  ini = rig.IniText();
  EXPECT_NE(ini.find("\nRelativePath=1\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("\nTreeBelowAdded=0\nOriginalNames=1\n"), std::string::npos) << ini;
}

class WindowDeviceRefusal : public TWindowTest {};

TEST_F(WindowDeviceRefusal, GreyedWithTheReasonWhileTheOutputFolderIsAmongTheSources) {
  const std::string song = rig.Tone(src / "Album" / "song.mp3").string();
  ASSERT_TRUE(DropPaths(w, {src.string()}));
  w->Media().WaitForListing();
  ASSERT_EQ(w->Media().RowCount(), 1u);
  QTest::mouseClick(ui.rbSaveTo, Qt::LeftButton);
  QTest::mouseClick(TreeBelowAdded(*w), Qt::LeftButton);
  QTest::mouseClick(OriginalNames(*w), Qt::LeftButton);

  TypeFolder(ui.cboOutputPath, (rig.dir / "Stick").string());
  EXPECT_EQ(w->Media().Row(0).new_path, (rig.dir / "Stick" / "Album" / "song.mp3").string());
  EXPECT_TRUE(OriginalNames(*w)->isEnabled());

  const std::string among = (src / "Album" / "new").string();
  TypeFolder(ui.cboOutputPath, among);
  EXPECT_EQ(w->Media().Row(0).new_path, among + "/song.lite.mp3");
  for (QCheckBox* choice : {TreeBelowAdded(*w), OriginalNames(*w)}) {
    EXPECT_FALSE(choice->isEnabled());
    EXPECT_TRUE(choice->isChecked());  // what the user chose stays, unused
    EXPECT_EQ(Text(choice->toolTip()), w->Media().DeviceChoicesRefusal());
  }
  EXPECT_NE(Text(OriginalNames(*w)->toolTip()).find("lies inside"), std::string::npos);

  TypeFolder(ui.cboOutputPath, (rig.dir / "Stick").string());
  EXPECT_TRUE(TreeBelowAdded(*w)->isEnabled());
  EXPECT_TRUE(OriginalNames(*w)->isEnabled());
  EXPECT_EQ(w->Media().Row(0).new_path, (rig.dir / "Stick" / "Album" / "song.mp3").string());
}

}  // namespace
}  // namespace brim::test
