// The words made at the edge for the engines' codes: each sentence, made
// from its code and the sample data, is the very sentence the screens showed
// when the engines wrote English themselves (recorded in sentences.tsv), on
// both profiles; and every counted text at one and at two, in correct
// English on the Linux profile (its English plural forms) and as written on
// the Mac's.
#include <QFile>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "BuildProducts.h"
#include "CleanupTexts.h"
#include "DeepMapTexts.h"
#include "DeepReportTexts.h"
#include "DeepTexts.h"
#include "Formats.h"
#include "RadazarEngine.h"
#include "PlaceTexts.h"
#include "ReportVoiceTexts.h"
#include "ScreenValues.h"
#include "StandardTexts.h"
#include "SystemReportTexts.h"

using namespace dustwane;

namespace {

// The sample path and name appear in many recorded sentences, so changing either changes the
// expected text of those rows in sentences.tsv.
const std::string samplePath = "/srv/a, b";
const std::string sampleName = "a, b";
// A build product named by two parts, which itemNameBytes joins with " of ".
const ItemName sampleProduct{"node_modules", "~/code/shop"};

using Sentences = std::map<std::string, QString>;

// Reads the recorded file whose path the build provides: one key, a tab and a UTF-8 sentence per
// line, skipping blank lines and lines that start with #. A file that cannot be opened gives an
// empty map, which sameSentencesAsBefore_data rejects. A line without a tab yields −1 from
// indexOf, so key and sentence both become the whole line. A repeated key keeps the later
// sentence.
Sentences recorded() {
    Sentences sentences;
    QFile file(QStringLiteral(DUSTWANE_RECORDED_SENTENCES));
    if (!file.open(QIODevice::ReadOnly)) return sentences;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.isEmpty() || line.startsWith('#')) continue;
        const qsizetype tab = line.indexOf('\t');
        sentences[line.left(tab).toStdString()] = QString::fromUtf8(line.mid(tab + 1));
    }
    return sentences;
}

void standardSentences(Sentences& made) {
    // The Linux profile here and in candidateSentences is built from the same five arguments.
    // deepSentences and countedSentences use linuxPlaces({}) instead.
    for (const auto& [profile, places] : {std::pair{std::string("linux."), linuxPlaces({"/c", "/c", "/d", "", ""})},
                                          std::pair{std::string("macos."), macosPlaces()}}) {
        const PlaceWords& words = places.words;
        made[profile + "notice.folderUnreadable"] = texts::notice(notices::couldNotInspect(samplePath, false), words);
        made[profile + "notice.folderMissing"] = texts::notice(notices::couldNotInspect(samplePath, true), words);
        made[profile + "words.standardStatus"] = texts::statusLine(std::nullopt, words);
        // The product-search notices are recorded only for a profile that has build product kinds.
        // productSearchStopped's result is dereferenced for both cuts.
        if (!places.buildProducts.kinds.empty()) {
            made[profile + "notice.productSearchDepth"] =
                texts::notice(*notices::productSearchStopped(ProductSearchCut::depth, places.buildProducts), words);
            made[profile + "notice.productSearchBudget"] =
                texts::notice(*notices::productSearchStopped(ProductSearchCut::budget, places.buildProducts), words);
        }
    }
    // The refused-folder notices combine the Mac's words with the Linux profile's bases. Four
    // bases times three reasons give twelve keys, such as "notice.refused.cache.outsideHome", with
    // no profile prefix.
    const PlaceWords words = macosPlaces().words;
    const PlaceBases bases = linuxPlaces({"/c", "/c", "/d", "", ""}).bases;
    // The download base is given "user-dirs.dirs" as its namedIn directly, while the other three
    // bases take theirs from the Linux bases.
    for (const auto& [base, namedIn, baseName] :
         {std::tuple{PlaceBase::cacheFolder, bases.cacheFolder.namedIn, "cache"},
          std::tuple{PlaceBase::configFolder, bases.configFolder.namedIn, "config"},
          std::tuple{PlaceBase::dataFolder, bases.dataFolder.namedIn, "data"},
          std::tuple{PlaceBase::downloadFolder, std::string("user-dirs.dirs"), "download"}})
        for (const auto& [reason, reasonName] : {std::pair{RefusedFolder::Reason::outsideHome, "outsideHome"},
                                                 std::pair{RefusedFolder::Reason::homeItself, "homeItself"},
                                                 std::pair{RefusedFolder::Reason::notYours, "notYours"}})
            made[std::string("notice.refused.") + baseName + "." + reasonName] =
                texts::notice(notices::refusedFolder({base, namedIn, samplePath, reason}), words);
    made["notice.skippedUnsafe"] = texts::notice(notices::skippedUnsafe(samplePath), words);
    made["notice.incompleteSize"] = texts::notice(notices::incompleteSize(sampleName), words);
    made["notice.incompleteSize.product"] = texts::notice(notices::incompleteSize(sampleProduct), words);
    made["candidate.product"] = texts::itemName(sampleProduct);
    made["notice.tooBroad"] = texts::notice(notices::tooBroad, words);
    made["notice.productFoldersUnreadable.1"] = texts::notice(*notices::productFoldersUnreadable(1), words);
    made["notice.productFoldersUnreadable.3"] = texts::notice(*notices::productFoldersUnreadable(3), words);

    using Failure = background::JobFailure;
    // Builds a result line with only its kind and failure set, and returns its text. The failure
    // defaults to an empty one.
    const auto result = [](ResultLine::Kind kind, Failure failure = {}) {
        ResultLine line;
        line.kind = kind;
        line.failure = std::move(failure);
        return texts::resultLine(line);
    };
    made["store.nothingTouched"] = result(ResultLine::Kind::nothingTouched);
    made["store.inspectionComplete"] = result(ResultLine::Kind::inspectionComplete);
    made["store.inspectingFolder"] = texts::statusLine("/nowhere/" + sampleName + "/", words);
    // These two failures carry no message; the "what" case below carries one.
    const Failure memory{Failure::Kind::outOfMemory, {}};
    const Failure unexpected{Failure::Kind::unknown, {}};
    made["store.scanFailed.memory"] = result(ResultLine::Kind::scanFailed, memory);
    made["store.scanFailed.unexpected"] = result(ResultLine::Kind::scanFailed, unexpected);
    made["store.scanFailed.what"] =
        result(ResultLine::Kind::scanFailed, {Failure::Kind::error, "basic_string::_M_create"});
    made["store.cleanupFailed.memory"] = result(ResultLine::Kind::cleanupFailed, memory);
    made["store.cleanupFailed.unexpected"] = result(ResultLine::Kind::cleanupFailed, unexpected);
    made["cleanup.changedBefore"] = result(ResultLine::Kind::changedBeforeCleanup);
    // The notice of a failed scan says the same as the result line.
    Notice failed{.kind = Notice::Kind::scanFailed};
    failed.failure = memory;
    QCOMPARE(texts::notice(failed, words), made["store.scanFailed.memory"]);
}

void cleanupSentences(Sentences& made) {
    // Only the name and the changed flag are set; every other field keeps its default.
    made["cleanup.changedItem"] = texts::cleanupFailure({.name = sampleName, .changed = true});
    made["cleanup.systemError"] = texts::cleanupFailure(
        {.name = sampleName, .refusal = TrashRefusal::systemError, .description = "Permission denied"});
    // Each of the eight refusals is recorded twice: once as the trash's own refusal and once as
    // the failure line naming the sample item, e.g. "trash.volumeFull" and
    // "cleanup.refused.volumeFull".
    const std::pair<TrashRefusal, const char*> refusals[] = {
        {TrashRefusal::otherFileSystem, "otherFileSystem"}, {TrashRefusal::trashItself, "trashItself"},
        {TrashRefusal::unsafeTrash, "unsafeTrash"},         {TrashRefusal::mountedVolume, "mountedVolume"},
        {TrashRefusal::volumeNotFound, "volumeNotFound"},   {TrashRefusal::volumeReadOnly, "volumeReadOnly"},
        {TrashRefusal::volumeFull, "volumeFull"},           {TrashRefusal::volumeNoPermission, "volumeNoPermission"}};
    for (const auto& [refusal, name] : refusals) {
        made[std::string("trash.") + name] = texts::trashRefusal(refusal, {});
        made[std::string("cleanup.refused.") + name] = texts::cleanupFailure({.name = sampleName, .refusal = refusal});
    }
    // Keyed by the kind's integer value, so reordering the enum moves sentences to other recorded
    // rows.
    for (const PutBackOutcome::Kind kind : allPutBackKinds) {
        const PutBackOutcome outcome{kind, "Permission denied", samplePath};
        made["putBack." + std::to_string(int(kind))] = texts::putBackLine(putBackStatusFor(outcome));
    }
    // The keys name the cases. The first two arguments are the counts, and the third chooses
    // between the "all" and "some" forms. 12 of 12 is also recorded in the "some" form.
    made["receipt.all.1"] = texts::cleanupSummary(1, 1, true);
    made["receipt.all.12"] = texts::cleanupSummary(12, 12, true);
    made["receipt.some.12of12"] = texts::cleanupSummary(12, 12, false);
    made["receipt.some.1of3"] = texts::cleanupSummary(1, 3, false);
    made["receipt.some.0of3"] = texts::cleanupSummary(0, 3, false);
}

// The places' words, every location's explanations and every build
// product's, on both profiles; the tabs, the risks and the dive's stages.
void candidateSentences(Sentences& made) {
    // Each profile's words, location explanations and product explanations are keyed under that
    // profile's prefix.
    for (const auto& [profile, places] : {std::pair{std::string("linux."), linuxPlaces({"/c", "/c", "/d", "", ""})},
                                          std::pair{std::string("macos."), macosPlaces()}}) {
        const PlaceWords& w = places.words;
        const std::pair<const char*, const std::string*> words[] = {{"computer", &w.computer},
                                                                    {"inspectComputer", &w.inspectComputer},
                                                                    {"standardStatus", &w.standardStatus},
                                                                    {"fileManager", &w.fileManager},
                                                                    {"fileManagerTitle", &w.fileManagerTitle},
                                                                    {"fileManagerPossessive", &w.fileManagerPossessive},
                                                                    {"trash", &w.trash},
                                                                    {"system", &w.system},
                                                                    {"systemTitle", &w.systemTitle},
                                                                    {"deepAreas", &w.deepAreas},
                                                                    {"remnantGroupTitle", &w.remnantGroupTitle},
                                                                    {"remnantReason", &w.remnantReason},
                                                                    {"remnantNames", &w.remnantNames},
                                                                    {"developmentFound", &w.developmentFound},
                                                                    {"developmentIfRemoved", &w.developmentIfRemoved},
                                                                    {"developmentRebuilt", &w.developmentRebuilt}};
        for (const auto& [name, word] : words) made[profile + "words." + name] = texts::placeText(*word);
        for (std::size_t i = 0; i < places.standardLocations.size(); ++i) {
            const StandardLocation& location = places.standardLocations[i];
            // The key holds the location's index and relative folder, so reordering or renaming
            // locations changes the rows.
            const std::string key = profile + "location." + std::to_string(i) + "." + location.folder.relative;
            made[key + ".explanation"] = texts::explanation(location.explanation);
            // The recent explanation is recorded only when present, and the shared one only when
            // its subject is not empty.
            if (location.recentExplanation) made[key + ".recent"] = texts::explanation(*location.recentExplanation);
            if (!location.sharedCacheExplanation.subject.empty())
                made[key + ".shared"] = texts::explanation(location.sharedCacheExplanation);
        }
        for (std::size_t i = 0; i < places.buildProducts.kinds.size(); ++i) {
            const BuildProductKind& kind = places.buildProducts.kinds[i];
            const std::string key = profile + "product." + std::to_string(i) + "." + kind.name;
            // Every product kind is recorded twice, with recent false and then true.
            made[key + ".older"] = texts::explanation(productExplanation(kind, false));
            made[key + ".recent"] = texts::explanation(productExplanation(kind, true));
        }
    }
    made["candidate.chosenFolder"] = texts::explanation({Explanation::Form::chosenFolder});
    // Categories are keyed by their position in allRadazarCategories.
    for (std::size_t i = 0; i < allRadazarCategories.size(); ++i)
        made["category." + std::to_string(i)] = texts::categoryTitle(allRadazarCategories[i]);
    made["risk.rebuildable"] = texts::riskLabel(Risk::rebuildable);
    made["risk.review"] = texts::riskLabel(Risk::review);
    // Only the walking stage carries a path, which is the sample path.
    const std::pair<const char*, DeepStage> stages[] = {
        {"awaiting", {DeepStage::Kind::awaiting}},
        {"entering", {DeepStage::Kind::entering}},
        {"area", {DeepStage::Kind::walking, QString::fromStdString(samplePath)}},
        {"verifying", {DeepStage::Kind::verifying}},
        {"returned", {DeepStage::Kind::returned}},
        {"interrupted", {DeepStage::Kind::interrupted}}};
    for (const auto& [name, stage] : stages) made[std::string("deepStage.") + name] = texts::stageLine(stage);
}

// A lead of every extension the walk finds leads by, as a lead and as a
// large file, and a leftover.
void deepSentences(Sentences& made) {
    // For each profile, 15 extensions are each made twice, with the fifth field false and true
    // (the .lead and .info rows). Each has a reason, a group and a caution, which gives 90 rows,
    // plus 3 more for the remnant.
    for (const auto& [profile, places] :
         {std::pair{std::string("linux."), linuxPlaces({})}, std::pair{std::string("macos."), macosPlaces()}}) {
        const PlaceWords& words = places.words;
        // Records the three texts a finding shows, all under one key stem.
        const auto record = [&](const std::string& key, const DeepFinding& finding) {
            made[profile + "deep." + key + ".reason"] = texts::leadReason(finding, words);
            made[profile + "deep." + key + ".group"] = texts::leadGroupTitle(finding.group(), words);
            made[profile + "deep." + key + ".caution"] = texts::cautionLabel(finding.caution());
        };
        for (const char* extension : {"AppImage", "bak", "bin", "deb", "dmg", "flatpak", "iso", "log", "old", "pkg",
                                      "rpm", "snap", "tmp", "xip", "zip"}) {
            const std::string path = samplePath + "/a." + extension;
            record(std::string("a.") + extension + ".lead", DeepFinding{path, path, 1, {}, false, false});
            record(std::string("a.") + extension + ".info", DeepFinding{path, path, 1, {}, true, false});
        }
        // The remnant's first field is the path with a "remnant:" prefix, its third field is 0,
        // and its reason is the profile's own remnant reason.
        record("remnant", DeepFinding{"remnant:" + samplePath, samplePath, 0, words.remnantReason, true, true});
    }
}

// Every counted text at one and at two, on both profiles: the Linux
// profile's with the English plural forms installed, as the application
// installs them for it; the Mac's as written.
void countedSentences(Sentences& made) {
    QTranslator plurals;
    // When the catalogue cannot be loaded, no counted rows are made. Those keys are then never
    // compared, because the comparison walks only the rows that were made.
    if (!plurals.load(QStringLiteral(DUSTWANE_PLURAL_FORMS))) return;
    for (const auto& [profile, places] :
         {std::pair{std::string("linux."), linuxPlaces({})}, std::pair{std::string("macos."), macosPlaces()}}) {
        const PlaceWords& words = places.words;
        // Installed only for a profile that asks for English plural forms. The removal at the end
        // of each profile undoes it; for the Mac profile it removes a translator that was never
        // installed, for which Qt returns false.
        if (words.englishPluralForms) QCoreApplication::installTranslator(&plurals);
        // The counts 1 and 2 reach the singular and the plural form of every counted text.
        for (const int n : {1, 2}) {
            const auto row = [&](const std::string& name) {
                return profile + "counted." + name + "." + std::to_string(n);
            };
            made[row("receipt.all")] = texts::cleanupSummary(n, n, true);
            // The "some" form with none of n, i.e. 0 of 1 and then 0 of 2.
            made[row("receipt.some")] = texts::cleanupSummary(0, n, false);
            for (const auto& [kind, name] :
                 {std::pair{Notice::Kind::productSearchDepth, "productSearchDepth"},
                  std::pair{Notice::Kind::productSearchBudget, "productSearchBudget"},
                  std::pair{Notice::Kind::productFoldersUnreadable, "productFoldersUnreadable"}})
                made[row(std::string("notice.") + name)] = texts::notice({.kind = kind, .count = n}, words);
            // The byte figure stays fixed; only the count varies.
            made[row("confirmation")] = confirmationMessage(n, 26'400'000, words);
            made[row("bytes")] = formats::bytes(n);
            made[row("deep.counts")] = deeptexts::countsLine(n, n);
            made[row("deep.verification")] = deeptexts::verificationLine(n, n);
            made[row("deep.folders")] = deeptexts::foldersSummary(n);
            made[row("deep.folderCounted")] = deeptexts::folderCountedLine(n);
            made[row("deep.duplicates")] = deeptexts::duplicatesSummary(n);
            made[row("deep.duplicatesChecked")] = deeptexts::duplicatesCheckedLine(n);
            made[row("deep.duplicateGroup")] = deeptexts::duplicateGroupTitle(n, 1000);
            // Groups of n leads and n remnants, each finding with its own path such as
            // ".../a0.log".
            DeepFindingGroup leads;
            DeepFindingGroup remnants;
            remnants.isRemnants = true;
            for (int i = 0; i < n; ++i) {
                const std::string path = samplePath + "/a" + std::to_string(i) + ".log";
                leads.items.push_back(DeepFinding{path, path, 1, {}, false, false});
                remnants.items.push_back(DeepFinding{"remnant:" + path, path, 0, words.remnantReason, true, true});
            }
            made[row("deep.leads")] = deeptexts::leadGroupSummary(leads, words);
            made[row("deep.remnants")] = deeptexts::leadGroupSummary(remnants, words);
            SystemClutter clutter;
            // n default-built findings make a clutter group of n.
            clutter.findings.resize(std::size_t(n));
            made[row("system.summary")] = systemtexts::groupSummary(clutter);
            // One row per system finding kind, keyed by the kind's integer value.
            for (const SystemFindingKind kind : allSystemFindingKinds)
                made[row("system.count." + std::to_string(int(kind)))] = systemtexts::countText(kind, n);
            made[row("system.more")] = systemtexts::moreItems(n);
            made[row("report.skipped")] = reportVoice().skippedEntries(n);
            made[row("map.otherFiles")] = maptexts::otherFilesName(n);
            made[row("map.counts")] = maptexts::countsLine(n, n);
        }
        QCoreApplication::removeTranslator(&plurals);
    }
}

// Every text looked up while it is installed, by its context and source.
class RecordingTranslator : public QTranslator {
public:
    using Key = std::pair<QString, QString>;
    // A set, so each context-and-source pair is kept once however often it is looked up. It is
    // mutable because translate is const.
    mutable std::set<Key> looked;

    // Reports itself as holding messages, even though nothing is loaded into it.
    bool isEmpty() const override { return false; }
    // Records the pair and returns an empty string, so the caller falls back to the source text
    // and its sentence still builds.
    QString translate(const char* context, const char* sourceText, const char* = nullptr, int = -1) const override {
        looked.insert({QString::fromUtf8(context), QString::fromUtf8(sourceText)});
        return {};
    }
};

// The template's messages, by context and source; only the counted ones
// (with plural forms) when `countedOnly`.
std::set<RecordingTranslator::Key> templateMessages(bool countedOnly = false) {
    std::set<RecordingTranslator::Key> messages;
    QFile file(QStringLiteral(DUSTWANE_TRANSLATION_TEMPLATE));
    if (!file.open(QIODevice::ReadOnly)) return messages;
    QXmlStreamReader xml(&file);
    QString context;
    bool counted = false;
    while (!xml.atEnd()) {
        // Moves to the next start element, and returns false at an end element or at the end of
        // the file; the loop condition then decides whether to go on.
        if (!xml.readNextStartElement()) continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("message"))
            counted = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        else if (xml.name() == QLatin1String("source") && (counted || !countedOnly))
            messages.insert({context, xml.readElementText()});
    }
    return messages;
}

// One sentence of every code, with every part a code of its own brings.
void everyCodesSentence(const PlaceWords& words) {
    // Covers every notice kind with every job failure kind and each of four bases. Every field of
    // each notice is filled, so whichever part a kind uses is present, and count 2 reaches the
    // counted texts. The results are discarded, because only the lookups matter.
    for (const Notice::Kind kind : allNoticeKinds)
        for (const background::JobFailure::Kind failure : background::allJobFailureKinds)
            for (const PlaceBase base :
                 {PlaceBase::cacheFolder, PlaceBase::configFolder, PlaceBase::dataFolder, PlaceBase::downloadFolder}) {
                Notice notice{.kind = kind, .path = samplePath, .detail = "XDG_CACHE_HOME", .count = 2, .base = base};
                notice.failure.kind = failure;
                texts::notice(notice, words);
            }
    for (const ResultLine::Kind kind : allResultLineKinds)
        for (const bool allMoved : {false, true}) {
            ResultLine line;
            line.kind = kind;
            line.allMoved = allMoved;
            texts::resultLine(line);
        }
    texts::statusLine(samplePath, words);
    texts::statusLine(std::nullopt, words);
    texts::itemName(sampleProduct);
    for (const TrashRefusal refusal : allTrashRefusals)
        for (const bool changed : {false, true})
            texts::cleanupFailure({.name = sampleName, .changed = changed, .refusal = refusal});
    for (const PutBackOutcome::Kind kind : allPutBackKinds)
        texts::putBackLine(putBackStatusFor(PutBackOutcome{kind, "Permission denied", samplePath}));
    // A refused status carrying a job failure, built by hand alongside the statuses that
    // putBackStatusFor makes.
    PutBackStatus jobFailed;
    jobFailed.state = PutBackStatus::State::refused;
    jobFailed.jobFailure = background::JobFailure{};
    texts::putBackLine(jobFailed);
    for (const DeepFindingKind kind : allDeepFindingKinds) texts::leadReason(kind, words);
    for (const DeepFindingCaution caution : allDeepFindingCautions) texts::cautionLabel(caution);
    for (const DeepFindingGroupKind group : allDeepFindingGroups) texts::leadGroupTitle(group, words);
    for (const DeepStage::Kind stage : allDeepStages) texts::stageLine({stage});
    for (const RadazarCategory category : allRadazarCategories) texts::categoryTitle(category);
    for (const Risk risk : {Risk::rebuildable, Risk::review}) texts::riskLabel(risk);
}

// The places' own words and every explanation a profile's places give.
void everyPlaceText(const Places& places) {
    const PlaceWords& w = places.words;
    for (const std::string* word :
         {&w.computer, &w.inspectComputer, &w.standardStatus, &w.fileManager, &w.fileManagerTitle,
          &w.fileManagerPossessive, &w.trash, &w.system, &w.systemTitle, &w.permissionHint, &w.notFoundHint,
          &w.deepAreas, &w.developmentFound, &w.developmentIfRemoved, &w.developmentRebuilt, &w.remnantGroupTitle,
          &w.remnantReason, &w.remnantNames})
        texts::placeText(*word);
    for (const StandardLocation& location : places.standardLocations) {
        texts::explanation(location.explanation);
        if (location.recentExplanation) texts::explanation(*location.recentExplanation);
        if (!location.sharedCacheExplanation.subject.empty()) texts::explanation(location.sharedCacheExplanation);
    }
    for (const BuildProductKind& kind : places.buildProducts.kinds)
        for (const bool recent : {false, true}) texts::explanation(productExplanation(kind, recent));
    for (const Explanation::Form form : allExplanationForms) texts::explanation({form, w.computer});
}

// Fills one map from five helpers. A key made twice keeps the later text:
// "linux.words.standardStatus" and its Mac counterpart from standardSentences are overwritten by
// candidateSentences.
Sentences madeSentences() {
    Sentences made;
    standardSentences(made);
    cleanupSentences(made);
    deepSentences(made);
    candidateSentences(made);
    countedSentences(made);
    return made;
}

}  // namespace

class TextsTest : public QObject {
    Q_OBJECT

private slots:
    // One row per made sentence, named by its key. A key missing from the recording compares
    // against "<not recorded>" and fails. Recorded rows that nothing makes any more are not
    // checked.
    void sameSentencesAsBefore_data() {
        QTest::addColumn<QString>("made");
        QTest::addColumn<QString>("before");
        const Sentences before = recorded();
        // Fails the data function, and with it the test, when the recording is missing or empty.
        QVERIFY(!before.empty());
        for (const auto& [key, sentence] : madeSentences()) {
            const auto found = before.find(key);
            QTest::addRow("%s", key.c_str())
                << sentence << (found == before.end() ? QStringLiteral("<not recorded>") : found->second);
        }
    }
    void sameSentencesAsBefore() {
        QFETCH(QString, made);
        QFETCH(QString, before);
        QCOMPARE(made, before);
    }

    // A build product's name keeps its parts' bytes, UTF-8 or not.
    void productNameKeepsRawBytes() {
        // \xe9 on its own is not valid UTF-8. The bytes must pass through unchanged, joined as
        // "first of second", and a one-part name must come back as it is.
        QCOMPARE(texts::itemNameBytes({"node_modules", "~/caf\xe9"}), std::string("node_modules of ~/caf\xe9"));
        QCOMPARE(texts::itemNameBytes({"caf\xe9.zip"}), std::string("caf\xe9.zip"));
    }

    // Whatever a code's sentence is made of is in the translators' template:
    // every code of every kind is asked for its words, on both profiles.
    void everyCodeIsInTheTemplate() {
        const auto messages = templateMessages();
        QVERIFY(!messages.empty());
        RecordingTranslator recorder;
        // While the recorder is installed, every translation lookup in the calls below passes
        // through it.
        QVERIFY(QCoreApplication::installTranslator(&recorder));
        everyCodesSentence(linuxPlaces({}).words);
        everyCodesSentence(macosPlaces().words);
        everyPlaceText(linuxPlaces({}));
        everyPlaceText(macosPlaces());
        QCoreApplication::removeTranslator(&recorder);
        // More than 50 distinct lookups shows that the recorder was actually consulted.
        QVERIFY(recorder.looked.size() > 50);
        for (const auto& [context, source] : recorder.looked)
            QVERIFY2(messages.count({context, source}), qPrintable(context + QStringLiteral(": ") + source));
    }

    // Every counted text of the template has both English forms in the
    // catalogue the Linux profile installs: a new one cannot fall behind.
    void everyCountedTextHasEnglishForms() {
        QTranslator plurals;
        // Unlike countedSentences, which skips quietly, this test fails when the catalogue does
        // not load.
        QVERIFY(plurals.load(QStringLiteral(DUSTWANE_PLURAL_FORMS)));
        QCOMPARE(QLocale(plurals.language()).language(), QLocale::English);
        const auto counted = templateMessages(true);
        // Requiring more than 20 counted messages guards against a template read that found few or
        // none.
        QVERIFY(counted.size() > 20);
        for (const auto& [context, source] : counted)
            for (const int n : {1, 2}) {
                // Asks for the form at n 1 and n 2; an empty result means the catalogue has no
                // form for that message.
                const QString form = plurals.translate(qPrintable(context), qPrintable(source), nullptr, n);
                const QString where = QStringLiteral("%1: %2 (%3)").arg(context, source).arg(n);
                QVERIFY2(!form.isEmpty(), qPrintable(QStringLiteral("no English form for ") + where));
                // A form must not fall back on the "(s)" catch-all.
                QVERIFY2(!form.contains(QStringLiteral("(s)")), qPrintable(form));
            }
    }
};

// Runs with a core application and no window, which is enough for the translators.
QTEST_GUILESS_MAIN(TextsTest)
#include "tst_texts.moc"
