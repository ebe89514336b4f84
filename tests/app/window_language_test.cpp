// The window in the user's language: every text it shows goes through its
// translator (menus, buttons, headings, counters, boxes, the summary), plural
// forms follow the count, the language is chosen from LANGUAGE before LANG,
// and in English the window's words are the core's, word for word, but for
// one of a count ("1 file").
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QTranslator>

#include <cerrno>
#include <fstream>
#include <map>

#include "app/qt_text.h"
#include "app/window_language.h"
#include "app/window_texts.h"
#include "batch/batch_scheduler.h"
#include "batch/overall_progress.h"
#include "media/bitrate_table.h"
#include "media/file_list_model.h"
#include "media/size_string.h"
#include "window_fixture.h"

namespace brim::test {
namespace {

// A language of its own for the tests: every text comes back in guillemets,
// and the files counters say "Datei" or "Dateien" by their count.
class TMarkingTranslator final : public QTranslator {
 public:
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char* disambiguation, int n) const override {
    (void)disambiguation;
    if (QByteArray(context).startsWith("Q")) return {};  // Qt's own: left to Qt
    if (QByteArray(source) == "%Ln files") return n == 1 ? QStringLiteral("%Ln Datei") : QStringLiteral("%Ln Dateien");
    return u'\u00ab' + QString::fromUtf8(source) + u'\u00bb';
  }
};

// Installed for the life of a test, before the window is made.
struct TInstalledTranslator {
  TMarkingTranslator translator;
  TInstalledTranslator() { QCoreApplication::installTranslator(&translator); }
  ~TInstalledTranslator() { QCoreApplication::removeTranslator(&translator); }
};

// The C locale for the comparison with the core's English (no separators of
// a user's locale), restored afterwards.
struct TCLocale {
  QLocale saved;
  TCLocale() { QLocale::setDefault(QLocale::c()); }
  ~TCLocale() { QLocale::setDefault(saved); }
};

TEST(WindowLanguage, WindowTextsAndQuestionsComeFromTheTranslator) {
  TInstalledTranslator installed;
  TWindowRig rig;
  TModalAnswerer answerer;
  TfrmBrimtavel* w = &rig.Open();
  TParts ui{*w};

  EXPECT_EQ(Text(ui.menuFile->title()), "\u00ab&File\u00bb");
  EXPECT_EQ(Text(ui.btnStart->text()), "\u00abStart\u00bb");  // the tool bar drops the "&"
  EXPECT_EQ(Text(ui.grpFormat->title()), "\u00abOutput &MP3 Format\u00bb");
  EXPECT_EQ(Text(ui.lblProgress->text()), "\u00abIdle\u00bb");
  EXPECT_EQ(Text(ui.grid->model()->headerData(TFileListModel::clmnFile, Qt::Horizontal).toString()), "\u00abFile\u00bb");
  EXPECT_EQ(Text(ui.cboBitrate->itemText(kBitrateChoiceCount - 1)), "\u00abVBR Quality 9, Lowest Quality\u00bb");

  // Rows, counters and cells, with the count's plural form.
  ListFakeRows(*w, {{"/m/a.mp3", TRowType::Mp3, 10000, 5000},
                    {"/m/b.mp3", TRowType::Mp3, 10000, 4000},
                    {"/m/c.mp3", TRowType::Mp3, 10000, 20000},
                    {"/m/d.mp3", TRowType::NotValid, 100, 0}});
  EXPECT_EQ(Text(ui.lblGreen->text()), "2 Dateien");
  EXPECT_EQ(Text(ui.lblRed->text()), "1 Datei");
  EXPECT_EQ(Text(ui.lblNotValid->text()), "\u00ab1 corrupted files\u00bb");
  EXPECT_EQ(Text(ui.lblHeader->text()), "\u00ab4 files total:\u00bb");
  EXPECT_EQ(Text(Cell(ui.grid, 3, TFileListModel::clmnSize).toString()), "\u00abNot valid\u00bb");

  // A question before a batch, answered with its default button (found by
  // its translated text), and the summary after one.
  answerer.onModal = [](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_TRUE(box && box->defaultButton());
    EXPECT_EQ(Text(box->defaultButton()->text()), "\u00ab&Skip Them\u00bb");
    box->defaultButton()->click();
  };
  EXPECT_EQ(w->AskAboutLargerFiles(3), TLargerFilesAnswer::SkipThem);
  ASSERT_FALSE(answerer.Texts().empty());
  EXPECT_EQ(answerer.Texts().back(), "\u00ab3 files would not get smaller at the chosen rate.\u00bb");
  TBatchTotals totals;
  totals.converted = 2;
  totals.failed = 1;
  totals.old_bytes = 3 * 1024 * 1024;
  totals.new_bytes = 1024 * 1024;
  w->BatchEnded(totals, "not shown: the window words its own");
  EXPECT_EQ(Text(ui.lblProgress->text()),
            "\u00ab\u00ab\u00ab2 converted\u00bb\u00ab, \u00bb\u00ab1 failed\u00bb \u2014 \u00ab3 Mb\u00bb \u2192 \u00ab1024 Kb\u00bb\u00bb "
            "(67 % saved)\u00bb");
  rig.Close();
}

TEST(WindowLanguage, ABuiltTranslationReachesTheWindowWithItsPluralForms) {
  // Built by lrelease from a .ts in the contexts lupdate gives the texts.
  QTranslator german;
  ASSERT_TRUE(german.load(QStringLiteral(BRIM_FIXTURE_QM)));
  QCoreApplication::installTranslator(&german);
  TWindowRig rig;
  TModalAnswerer answerer;
  TfrmBrimtavel* w = &rig.Open();
  TParts ui{*w};
  EXPECT_EQ(Text(ui.menuFile->title()), "&Datei");
  EXPECT_EQ(Text(ui.btnStart->text()), "Starten");
  EXPECT_EQ(Text(ui.grpOutputLocation->title()), "&Ausgabeort");
  EXPECT_EQ(Text(ui.lblProgress->text()), "Bereit");
  ListFakeRows(*w, {{"/m/a.mp3", TRowType::Mp3, 10000, 5000},
                    {"/m/b.mp3", TRowType::Mp3, 10000, 4000},
                    {"/m/c.mp3", TRowType::Mp3, 10000, 20000}});
  EXPECT_EQ(Text(ui.lblGreen->text()), "2 Dateien");
  EXPECT_EQ(Text(ui.lblRed->text()), "1 Datei");
  answerer.onModal = [](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_TRUE(box && box->defaultButton());
    EXPECT_EQ(Text(box->defaultButton()->text()), "Ü&berspringen");
    box->defaultButton()->click();
  };
  EXPECT_EQ(w->AskAboutLargerFiles(2), TLargerFilesAnswer::SkipThem);
  ASSERT_FALSE(answerer.Texts().empty());
  EXPECT_EQ(answerer.Texts().back(), "2 Dateien würden bei der gewählten Bitrate nicht kleiner.");
  rig.Close();
  QCoreApplication::removeTranslator(&german);
}

TEST(WindowLanguage, WithoutATranslationTheWindowSaysWhatTheCoreSays) {
  TCLocale c;
  for (const TBatchTotals& t : {TBatchTotals{}, TBatchTotals{.converted = 1, .old_bytes = 3000000, .new_bytes = 1200000},
                                TBatchTotals{.converted = 12, .copied = 2, .done_before = 2, .failed = 1,
                                             .skipped_larger = 3, .not_valid = 4, .cancelled = 5, .other_run = 6,
                                             .leftovers_removed = 1, .old_bytes = 100, .new_bytes = 300},
                                TBatchTotals{.failed = 2, .leftovers_removed = 3}})
    EXPECT_EQ(S(TWindowTexts::BatchSummary(t)), BatchSummaryText(t));
  for (const long seconds : {0L, 59L, 60L, 269L, 3599L, 4800L, 90000L})
    EXPECT_EQ(S(TWindowTexts::TimeLeft(seconds)), TimeLeftWords(seconds)) << seconds;
  EXPECT_EQ(S(TWindowTexts::OverallStatus(94, 229, 243)), OverallStatusText(94, 229, 243));
  EXPECT_EQ(S(TWindowTexts::NotAccessible("/out/")), NotAccessibleWarning("/out/"));
  for (const char* folder : {"/out/", "out/new", "~nosuchuser4711/music", "~"})
    EXPECT_EQ(S(TWindowTexts::FolderRefusal(folder)), OutputFolderRefusal(folder)) << folder;
  for (const TDeviceRefusal& refusal : {TDeviceRefusal{}, TDeviceRefusal{TDeviceRefusal::IsListedFolder, "/m/", ""},
                                         TDeviceRefusal{TDeviceRefusal::InsideListed, "/m/out/", "/m"},
                                         TDeviceRefusal{TDeviceRefusal::HoldsListed, "/m/", "/m/a"}})
    EXPECT_EQ(S(TWindowTexts::DeviceRefusal(refusal)), DeviceRefusalText(refusal)) << refusal.kind;
  for (const int notStarted : {0, 1, 12})
    EXPECT_EQ(S(TWindowTexts::DiskFull("/out/", ENOSPC, notStarted)), DiskFullText("/out/", ENOSPC, notStarted));
  for (const TColorCounts& counts : {TColorCounts{}, TColorCounts{4, 2, 3, 5, 2}, TColorCounts{0, 0, 0, 2, 2},
                                     TColorCounts{0, 0, 0, 3, 0}}) {
    const TColorCounterTexts core = ColorCounterTexts(counts);
    EXPECT_EQ(S(TWindowTexts::ClassCounter(counts.green)), core.green);
    EXPECT_EQ(S(TWindowTexts::NotValidCounter(counts)), core.not_valid);
  }
  EXPECT_EQ(S(TWindowTexts::FilesCount(2)), FilesCountText(2));
  // One file is one in the window's English (its plural forms), where the
  // command line's words stay as scripts read them.
  EXPECT_EQ(S(TWindowTexts::ClassCounter(1)), "1 file");
  EXPECT_EQ(S(TWindowTexts::FilesCount(1)), "1 file total:");
  EXPECT_EQ(S(TWindowTexts::NotValidCounter(TColorCounts{0, 0, 0, 2, 1})), "1 corrupted file, 1 failed file");
  for (const int64_t bytes : {int64_t{-1}, int64_t{0}, int64_t{1023}, int64_t{1024}, int64_t{1900000}})
    EXPECT_EQ(S(TWindowTexts::Size(bytes)), SizeString(bytes, ".")) << bytes;
  const TMeters meters = ComputeMetersFromTotals(2000000, 1000);
  EXPECT_EQ(S(TWindowTexts::OldTotal(meters.old_total)), meters.old_text);
  EXPECT_EQ(S(TWindowTexts::NewTotal(meters.new_total)), meters.new_text);

  std::vector<std::string> rates;
  for (const QString& rate : TWindowTexts::RateChoices()) rates.push_back(S(rate));
  EXPECT_EQ(rates, BitrateChoiceTexts());
  EXPECT_EQ(S(TWindowTexts::VbrNotice()), kVbrNoticeText);
  for (const TFitResult& fit : {TFitResult{TFitResult::Fits, 3, 1, 700, 800, ""},
                                TFitResult{TFitResult::DoesNotFit, 13, 40, 4200000000, 3900000000, ""},
                                TFitResult{TFitResult::DoesNotFit, 13, 1, 2000, 1000, ""},
                                TFitResult{TFitResult::NothingToConvert, -1, 0, 0, 0, ""}})
    EXPECT_EQ(S(TWindowTexts::FitResult(fit)), FitResultText(fit, "."));
  for (const char* typed : {"", "-3 GB", "GB", "8 G", "99999999999999999999 B", "0 MB"}) {
    TSizeTextError why = TSizeTextError::None;
    std::string error;
    EXPECT_FALSE(ParseSizeText(typed, ",", why));
    EXPECT_FALSE(ParseSizeText(typed, ",", error));
    EXPECT_EQ(S(TWindowTexts::SizeTextError(why, QString::fromUtf8(typed))), error) << typed;
  }
  for (const TSpaceNeed& need : {TSpaceNeed{"/out/", true, 3, 3710000000, 2100000000},
                                 TSpaceNeed{"/media/stick/Music/", false, 1, 5000, 10}})
    EXPECT_EQ(S(TWindowTexts::NotEnoughSpace(need)), NotEnoughSpaceText(need, "."));
  for (const std::size_t folders : {std::size_t{1}, std::size_t{3}, kSkippedFoldersListed + 2}) {
    std::vector<TSkippedFolder> skipped(folders, TSkippedFolder{"/m/locked", "Permission denied"});
    EXPECT_EQ(S(TWindowTexts::SkippedFolders(skipped)), SkippedFoldersText(skipped)) << folders;
  }
  const std::vector<TFFmpegComponent> missing = {{TFFmpegComponent::TKind::Encoder, "libmp3lame"},
                                                 {TFFmpegComponent::TKind::Decoder, "mp3"},
                                                 {TFFmpegComponent::TKind::Filter, "aresample"}};
  EXPECT_EQ(S(TWindowTexts::MissingFFmpeg(missing)), MissingFFmpegText(missing));
}

TEST(WindowLanguage, NumbersFollowTheLocale) {
  TCLocale restore;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(S(TWindowTexts::Listing(4210)), "Listing\u2026 4.210 files");
  EXPECT_EQ(S(TWindowTexts::Size(1900000)), "1,8 Mb");
  EXPECT_EQ(S(TWindowTexts::OverallStatus(50, 1200, 2400)), "50% completed (1.200/2.400)");
}

// Reads variables from a table, "" for those it does not hold.
std::function<QString(const char*)> Environment(std::map<std::string, QString> variables) {
  return [variables = std::move(variables)](const char* name) {
    const auto it = variables.find(name);
    return it == variables.end() ? QString() : it->second;
  };
}

TEST(WindowLanguage, TheLanguageListComesFirstThenTheLocale) {
  const struct {
    std::map<std::string, QString> env;
    QStringList languages;
  } cases[] = {
      {{{"LANGUAGE", "fr:de"}, {"LANG", "ru_RU.UTF-8"}}, {"fr", "de", "ru_RU"}},
      {{{"LANGUAGE", ""}, {"LC_MESSAGES", "pt_BR.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, {"pt_BR"}},
      {{{"LC_ALL", "ja_JP.UTF-8"}, {"LC_MESSAGES", "de_DE"}}, {"ja_JP"}},
      {{{"LANGUAGE", "de"}, {"LANG", "C"}}, {"de"}},
      {{{"LANG", "C.UTF-8"}}, {}},
      {{{"LANGUAGE", "sr@latin::it"}, {"LANG", "it_IT@euro"}}, {"sr", "it", "it_IT"}},
  };
  for (const auto& c : cases) EXPECT_EQ(UserLanguages(Environment(c.env)), c.languages) << c.languages.join(',').toStdString();

  TTempDir dir;
  for (const char* name : {"brimtavel_de.qm", "brimtavel_pt_BR.qm", "brimtavel_zh_CN.qm"})
    std::ofstream(dir / name) << "";
  const QStringList folders{QString::fromStdString((dir / "none").string()), QString::fromStdString(dir.path().string())};
  const auto chosen = [&](const QStringList& languages) {
    return QFileInfo(ChooseTranslation(languages, folders)).fileName().toStdString();
  };
  EXPECT_EQ(chosen({"fr", "de_AT", "pt_BR"}), "brimtavel_de.qm");  // the first one there, by its language
  EXPECT_EQ(chosen({"pt_BR"}), "brimtavel_pt_BR.qm");
  EXPECT_EQ(chosen({"pt_PT"}), "");  // Portugal's is not Brazil's
  EXPECT_EQ(chosen({"en_GB", "de"}), "");  // English first: the window's own words
  EXPECT_EQ(chosen({"zh_CN"}), "brimtavel_zh_CN.qm");
}

// Chinese and Japanese menus write the mnemonic after the text in brackets
// ("添加文件(&F)..."): the tool bar and the tool tips show the command's name
// alone, in both states of Start, while the menu keeps its mnemonic.
TEST(WindowLanguage, TheToolBarNamesACommandWithoutAMnemonicWrittenAfterIt) {
  const QByteArray saved = qgetenv("LANGUAGE");
  qputenv("LANGUAGE", "zh_CN");
  {
    QObject owner;
    ASSERT_EQ(InstallWindowLanguage(owner), "zh_CN");
    TWindowRig rig;
    TfrmBrimtavel* w = &rig.Open();
    TParts ui{*w};
    EXPECT_EQ(Text(ui.btnAddFiles->text()), "\u6dfb\u52a0\u6587\u4ef6");
    EXPECT_EQ(Text(ui.btnAddFiles->toolTip()).rfind("\u6dfb\u52a0\u6587\u4ef6\uff08", 0), 0u)
        << Text(ui.btnAddFiles->toolTip());
    EXPECT_EQ(Text(ui.btnStart->text()), "\u5f00\u59cb");
    EXPECT_EQ(Text(ui.Action("mnuAddFiles")->text()), "\u6dfb\u52a0\u6587\u4ef6(&F)...");
    ListFakeRows(*w, {{"/m/a.mp3", TRowType::Mp3, 10000, 5000}});
    w->ShowRunning(true);
    EXPECT_EQ(Text(ui.btnStart->text()), "\u53d6\u6d88");
    w->ShowRunning(false);
    rig.Close();
  }
  if (saved.isNull())
    qunsetenv("LANGUAGE");
  else
    qputenv("LANGUAGE", saved);
}

TEST(WindowLanguage, TheBuiltTranslationAndQtsOwnAreLoadedForTheSessionsLanguage) {
  // The test runs from the build tree, as ./run.sh runs the window.
  const QByteArray saved = qgetenv("LANGUAGE");
  qputenv("LANGUAGE", "de_DE:fr");
  {
    QObject owner;
    EXPECT_EQ(InstallWindowLanguage(owner), "de");
    // Qt's own standard buttons speak it too.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen");
  }
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");  // gone with their owner
  qputenv("LANGUAGE", "en:de");
  {
    QObject owner;
    EXPECT_EQ(InstallWindowLanguage(owner), "");
  }
  if (saved.isNull())
    qunsetenv("LANGUAGE");
  else
    qputenv("LANGUAGE", saved);
}

}  // namespace
}  // namespace brim::test
