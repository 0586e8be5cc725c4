// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/commands/InsertCommands.h"

#include "app/CommandRegistry.h"
#include "app/CommandHost.h"
#include "app/commands/DateTimeFormat.h"
#include "document/PictureFile.h"
#include "editor/RichTextEdit.h"
#include "platform/Clock.h"
#include "platform/Services.h"

#include <QStringList>

#include <functional>
#include <tuple>
#include <utility>

namespace scrivolt {

namespace {

// Every stamp reads the time through the services clock rather than asking the system directly.
QDateTime now()
{
    return services().clock->now();
}

// Groups the extensions of one kind; a kind with more than one entry also gets a combined filter.
struct PictureFileKind {
    // (description, extension) pairs in the order the dialog lists them
    std::vector<std::pair<const char*, const char*>> entries;
};

const std::vector<PictureFileKind>& pictureKinds()
{
    static const std::vector<PictureFileKind> kinds = {
        {{{"Bitmaps", "bmp"}}},
        {{{"Enhanced Metafiles", "emf"}, {"Metafiles", "wmf"}}},
        {{{"JPEG Image File", "jpg"}, {"JPEG Image File", "jpeg"}}},
        {{{"CompuServe GIF Image", "gif"}}},
        {{{"Portable Network Graphics", "png"}}},
    };
    // The list is built once, on the first call, and shared by every later call.
    return kinds;
}

} // namespace

QList<FileFilter> InsertCommands::pictureFilters()
{
    QList<FileFilter> filters;
    for (const PictureFileKind& kind : pictureKinds()) {
        QStringList patterns;
        for (const auto& entry : kind.entries)
            patterns << QStringLiteral("*.%1").arg(QLatin1String(entry.second));
        // A kind with several extensions first gets one filter for all of them: the metafiles give
        // "All (*.emf;*.wmf)" with the pattern "*.emf;*.wmf", then "Enhanced Metafiles (*.emf)"
        // and "Metafiles (*.wmf)"; the bitmaps give only "Bitmaps (*.bmp)".
        if (patterns.size() > 1) {
            const QString all = patterns.join(u';');
            filters.append({QStringLiteral("All (%1)").arg(all), all});
        }
        for (const auto& [description, extension] : kind.entries) {
            // Each extension gets its own filter labelled with its description and pattern, so the
            // two JPEG entries give "JPEG Image File (*.jpg)" and "JPEG Image File (*.jpeg)" after
            // "All (*.jpg;*.jpeg)".
            const QString pattern = QStringLiteral("*.%1").arg(QLatin1String(extension));
            filters.append({QStringLiteral("%1 (%2)").arg(QLatin1String(description), pattern), pattern});
        }
    }
    return filters;
}

void InsertCommands::registerCommands(CommandRegistry& registry)
{
    using enum CommandId;
    // Each stamp first changes the run's settings, as its caption promises, then formats
    // with whatever the settings now hold.
    const auto dateStamp = [this](QChar separator, QString shortDate) {
        // The separator and the short format are captured by value, so each date item always
        // applies its own pair, whatever other items did before.
        return [this, separator, shortDate] {
            // DateTimeFormat::current() is shared, so these changes outlast the stamp: after
            // "Short Date - dd/mm/yy" the separator stays '/' for every later use of the settings.
            DateTimeFormat& settings = DateTimeFormat::current();
            // A null separator, as the day, month and year items pass, leaves the separator as the
            // last stamp set it.
            if (!separator.isNull())
                settings.dateSeparator = separator;
            settings.shortDateFormat = shortDate;
            insertStamp(settings.dateToString(now()));
        };
    };
    // timeStamp takes the change as a function, so each time item can alter a different field of
    // the shared settings before timeToString runs.
    const auto timeStamp = [this](std::function<void(DateTimeFormat&)> change) {
        return [this, change] {
            DateTimeFormat& settings = DateTimeFormat::current();
            // The change runs on the shared settings, so a field one time item sets stays for the
            // others: Short Time and Accurate Time both set longTimeFormat, and the one used last
            // wins.
            change(settings);
            insertStamp(settings.timeToString(now()));
        };
    };
    // setLongTime captures the format by value and returns a change that sets only longTimeFormat.
    const auto setLongTime = [](QString format) {
        return [format](DateTimeFormat& settings) { settings.longTimeFormat = format; };
    };
    registry.add({
        {InsertLongDate, "Long Date - dd mmmm yyyy", {}, "Insert Date|Inserts a Long Date Formatted String.",
         dateStamp(u' ', QStringLiteral("dddddd"))},
        {InsertNumericDate, "Date - dd/mm/yyyy", {}, "", dateStamp(u'/', QStringLiteral("dd/mm/yyyy"))},
        {InsertShortDate, "Short Date - dd/mm/yy", {}, "", dateStamp(u'/', QStringLiteral("dd/mm/yy"))},
        {InsertYearFirstDate, "Date - yyyy-mm-dd", {}, "", dateStamp(u'-', QStringLiteral("yyyy/mm/dd"))},
        {InsertShortYearFirstDate, "Short Date - yy-mm-dd", {}, "", dateStamp(u'-', QStringLiteral("yy/dd/mm"))},
        {InsertLongTime, "Long Time - hh:mm:ss AM/PM", {}, "Insert Time|Inserts a Long Time Formatted String.",
         timeStamp([](DateTimeFormat& settings) { settings.shortTimeFormat = QStringLiteral("tt"); })},
        {InsertShortTime, "Short Time - hh:mm:ss", {}, "", timeStamp(setLongTime(QStringLiteral("hh:mm:ss")))},
        {InsertAccurateTime, "Accurate Time - hh:mm:ss:zzz", {}, "",
         timeStamp(setLongTime(QStringLiteral("hh:mm:ss:zzz")))},
        {InsertDayOfWeek, "Day of the Week", {}, "", dateStamp({}, QStringLiteral("dddd"))},
        {InsertMonth, "Month of the Year", {}, "", dateStamp({}, QStringLiteral("mmmm"))},
        {InsertYear, "Year of this Century", {}, "", dateStamp({}, QStringLiteral("yyyy"))},
        {InsertPicture, "&Picture...", QKeySequence(Qt::Key_F5), "|Insert a Picture from a File.",
         [this] { insertPicture(); }},
    });

    // Each phrase inserts exactly its caption.
    static const std::pair<CommandId, const char*> phrases[] = {
        {InsertAfrikaansSalutationHeilDieLeser, "Heil die leser"},
        {InsertAfrikaansSalutationHeilDieLeserCapitals, "HEIL DIE LESER"},
        {InsertAfrikaansSalutationGeagteHeerDame, "Geagte Heer/Dame"},
        {InsertAfrikaansSalutationBeste, "Beste"},
        {InsertAfrikaansSalutationGeagte, "Geagte"},
        {InsertAfrikaansSalutationLiewe, "Liewe"},
        {InsertAfrikaansSalutationMyBesteVriend, "My beste vriend"},
        {InsertAfrikaansClosingDieUwe, "Die uwe"},
        {InsertAfrikaansClosingOpregDieUwe, "Opreg die uwe"},
        {InsertAfrikaansClosingVriendskaplikDieUwe, "Vriendskaplik die uwe"},
        {InsertAfrikaansClosingHoogagtendDieUwe, "Hoogagtend die uwe"},
        {InsertAfrikaansClosingGroete, "Groete"},
        {InsertAfrikaansClosingHartlikeGroete, "Hartlike groete"},
        {InsertAfrikaansClosingOpregteGroete, "Opregte groete"},
        {InsertAfrikaansClosingVriendelikeGroete, "Vriendelike groete"},
        {InsertAfrikaansClosingVriendskaplikEnHoogagtend, "Vriendskaplik en hoogagtend"},
        {InsertAfrikaansClosingJouOpregteVriend, "Jou opregte vriend"},
        {InsertAfrikaansClosingSterkteEnVoorspoed, "Sterkte en voorspoed"},
        {InsertSalutationDear, "Dear"},
        {InsertSalutationDearSir, "Dear Sir"},
        {InsertSalutationDearMadam, "Dear Madam"},
        {InsertSalutationDearSirOrMadam, "Dear Sir/Madam"},
        {InsertSalutationToWhomItMayConcern, "To Whom it May Concern"},
        {InsertClosingYoursTruly, "Yours truly"},
        {InsertClosingYoursFaithfully, "Yours faithfully"},
        {InsertClosingCordiallyYours, "Cordially yours"},
        {InsertClosingRespectfullyYours, "Respectfully yours"},
        {InsertClosingRegards, "Regards"},
        {InsertClosingKindRegards, "Kind regards"},
        {InsertClosingKindPersonalRegards, "Kind personal regards"},
        {InsertClosingYoursSincerely, "Yours sincerely"},
        {InsertClosingSincerelyYours, "Sincerely yours"},
        {InsertClosingTakeCare, "Take care"},
        {InsertClosingAlwaysYourSincereFriend, "Always your sincere friend"},
        {InsertClosingSincerePersonalGreetings, "Sincere personal greetings"},
    };
    // Each phrase is registered on its own, with no shortcut and no hint.
    for (const auto& [id, phrase] : phrases) {
        const QString text = QString::fromUtf8(phrase);
        // The caption doubles as the inserted text and is captured by value in each action.
        registry.add({id, text, {}, {}, [this, text] { insertStamp(text); }});
    }

    // Each entry pairs a menu caption with the code point it inserts; for the signs the two
    // differ, so "TradeMark TM" inserts the single character U+2122.
    static const std::tuple<CommandId, const char*, char32_t> characters[] = {
        {InsertECircumflex, "\u00ea", U'\u00ea'},
        {InsertEDiaeresis, "\u00eb", U'\u00eb'},
        {InsertIDiaeresis, "\u00ef", U'\u00ef'},
        {InsertEAcute, "\u00e9", U'\u00e9'},
        {InsertEGrave, "\u00e8", U'\u00e8'},
        {InsertRegisteredSign, "Registered \u00ae", U'\u00ae'},
        {InsertTradeMarkSign, "TradeMark TM", U'\u2122'},
        {InsertCopyrightSign, "Copyright \u00a9", U'\u00a9'},
    };
    for (const auto& [id, caption, character] : characters) {
        const char32_t c = character;
        registry.add({id, QString::fromUtf8(caption), {}, {}, [this, c] { insertCharacter(c); }});
    }
}

void InsertCommands::insertStamp(const QString& text)
{
    RichTextEdit& editor = m_host.editor();
    // setSelectionStart then moves the start past the inserted text: with the selection at 10,
    // "Dear" is selected as 10 for 4 characters and the caret lands at 14.
    editor.setSelectedText(text);
    editor.setSelectionStart(editor.selectionStart() + editor.selectionLength());
}

void InsertCommands::insertCharacter(char32_t character)
{
    // Replacing the selection leaves the new text selected; the caret belongs after it,
    // or the next key typed would overwrite the character.
    insertStamp(QString::fromUcs4(&character, 1));
}

void InsertCommands::insertPicture()
{
    // Only the picture filters are set; a cancelled dialog gives no result and nothing is
    // inserted.
    FileDialogOptions options;
    options.filters = pictureFilters();
    const std::optional<FileDialogResult> chosen = services().prompts->openFile(options);
    if (!chosen)
        return;
    // The file's bytes, type and size in twips become an image format for the editor's own
    // document, inserted at the caret.
    const PictureFile picture = loadPictureFile(chosen->fileName);
    RichTextEdit& editor = m_host.editor();
    editor.insertImage(makePictureFormat(editor.document(), picture.type, picture.data, picture.widthTwips,
                                         picture.heightTwips));
}

} // namespace scrivolt
