// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The ids of the main window's commands, named for what each command does. Code names a
// command only through this enum, so a misspelt id does not compile. Each id's name is
// also its stable string form: the QAction's objectName and the name of its tool bar
// picture (resources/icons/<name>.svg).

#include <QString>

#include <array>
#include <cstddef>

namespace scrivolt {

// One list gives both the enumerators and their names, so the two cannot drift apart.
#define SCRIVOLT_COMMAND_IDS(X)                                                                  \
    /* documents */                                                                              \
    X(NewDocument)                                                                               \
    X(OpenDocument)                                                                              \
    X(OpenLastEdited)                                                                            \
    X(SaveDocument)                                                                              \
    X(SaveDocumentAs)                                                                            \
    X(SaveSelectionAs)                                                                           \
    X(PrintDocument)                                                                             \
    X(ShowDocumentHistory)                                                                       \
    X(Exit)                                                                                      \
    /* preview and export */                                                                     \
    X(PrintPreview)                                                                              \
    X(ContextPrintPreview)                                                                       \
    X(ExportAsPdf)                                                                               \
    X(ExportPagesAsBitmap)                                                                       \
    X(ExportPagesAsPng)                                                                          \
    X(ExportPagesAsMetafile)                                                                     \
    X(ExportPagesAsJpeg)                                                                         \
    X(ExportPagesAsTiff)                                                                         \
    /* edit menu, and the context menu's own entries (captions and enabling differ) */          \
    X(Undo)                                                                                      \
    X(Redo)                                                                                      \
    X(Cut)                                                                                       \
    X(Copy)                                                                                      \
    X(Paste)                                                                                     \
    X(PasteSpecial)                                                                              \
    X(SelectAll)                                                                                 \
    X(ObjectProperties)                                                                          \
    X(ContextCut)                                                                                \
    X(ContextCopy)                                                                               \
    X(ContextPaste)                                                                              \
    X(ContextSelectAll)                                                                          \
    X(DeleteSelection)                                                                           \
    X(ContextUndo)                                                                               \
    X(ContextRedo)                                                                               \
    /* find */                                                                                   \
    X(Find)                                                                                      \
    X(FindNext)                                                                                  \
    X(FindAndReplace)                                                                            \
    /* insert */                                                                                 \
    X(InsertObject)                                                                              \
    X(InsertPicture)                                                                             \
    X(InsertFromCharacterMap)                                                                    \
    X(InsertEmoticon)                                                                            \
    X(InsertLongDate)                                                                            \
    X(InsertNumericDate)                                                                         \
    X(InsertShortDate)                                                                           \
    X(InsertYearFirstDate)                                                                       \
    X(InsertShortYearFirstDate)                                                                  \
    X(InsertLongTime)                                                                            \
    X(InsertShortTime)                                                                           \
    X(InsertAccurateTime)                                                                        \
    X(InsertDayOfWeek)                                                                           \
    X(InsertMonth)                                                                               \
    X(InsertYear)                                                                                \
    X(InsertAfrikaansSalutationHeilDieLeser)                                                     \
    X(InsertAfrikaansSalutationHeilDieLeserCapitals)                                             \
    X(InsertAfrikaansSalutationGeagteHeerDame)                                                   \
    X(InsertAfrikaansSalutationBeste)                                                            \
    X(InsertAfrikaansSalutationGeagte)                                                           \
    X(InsertAfrikaansSalutationLiewe)                                                            \
    X(InsertAfrikaansSalutationMyBesteVriend)                                                    \
    X(InsertAfrikaansClosingDieUwe)                                                              \
    X(InsertAfrikaansClosingOpregDieUwe)                                                         \
    X(InsertAfrikaansClosingVriendskaplikDieUwe)                                                 \
    X(InsertAfrikaansClosingHoogagtendDieUwe)                                                    \
    X(InsertAfrikaansClosingGroete)                                                              \
    X(InsertAfrikaansClosingHartlikeGroete)                                                      \
    X(InsertAfrikaansClosingOpregteGroete)                                                       \
    X(InsertAfrikaansClosingVriendelikeGroete)                                                   \
    X(InsertAfrikaansClosingVriendskaplikEnHoogagtend)                                           \
    X(InsertAfrikaansClosingJouOpregteVriend)                                                    \
    X(InsertAfrikaansClosingSterkteEnVoorspoed)                                                  \
    X(InsertSalutationDear)                                                                      \
    X(InsertSalutationDearSir)                                                                   \
    X(InsertSalutationDearMadam)                                                                 \
    X(InsertSalutationDearSirOrMadam)                                                            \
    X(InsertSalutationToWhomItMayConcern)                                                        \
    X(InsertClosingYoursTruly)                                                                   \
    X(InsertClosingYoursFaithfully)                                                              \
    X(InsertClosingCordiallyYours)                                                               \
    X(InsertClosingRespectfullyYours)                                                            \
    X(InsertClosingRegards)                                                                      \
    X(InsertClosingKindRegards)                                                                  \
    X(InsertClosingKindPersonalRegards)                                                          \
    X(InsertClosingYoursSincerely)                                                               \
    X(InsertClosingSincerelyYours)                                                               \
    X(InsertClosingTakeCare)                                                                     \
    X(InsertClosingAlwaysYourSincereFriend)                                                      \
    X(InsertClosingSincerePersonalGreetings)                                                     \
    X(InsertECircumflex)                                                                         \
    X(InsertEDiaeresis)                                                                          \
    X(InsertIDiaeresis)                                                                          \
    X(InsertEAcute)                                                                              \
    X(InsertEGrave)                                                                              \
    X(InsertRegisteredSign)                                                                      \
    X(InsertTradeMarkSign)                                                                       \
    X(InsertCopyrightSign)                                                                       \
    /* characters */                                                                             \
    X(ChooseFont)                                                                                \
    X(UnderlineTypeSingle)                                                                       \
    X(UnderlineTypeThick)                                                                        \
    X(UnderlineTypeWave)                                                                         \
    X(UnderlineTypeDashDotDot)                                                                   \
    X(UnderlineTypeDashDot)                                                                      \
    X(UnderlineTypeDotted)                                                                       \
    X(ToggleProtectedText)                                                                       \
    X(ToggleDisabledText)                                                                        \
    X(ToggleHiddenText)                                                                          \
    /* Bold and Italic serve the menu and the format bar alike. Underline is the format    */  \
    /* bar's button, which the first editor version lacks; UnderlineText the menu's item,  */  \
    /* which every version has, so the two stay apart.                                      */  \
    X(Bold)                                                                                      \
    X(Italic)                                                                                    \
    X(Underline)                                                                                 \
    X(UnderlineText)                                                                             \
    X(Superscript)                                                                               \
    X(Subscript)                                                                                 \
    X(FontColour)                                                                                \
    X(BackgroundColour)                                                                          \
    X(MoreFontColours)                                                                           \
    X(MoreBackgroundColours)                                                                     \
    /* paragraphs */                                                                             \
    X(FormatParagraph)                                                                           \
    X(FormatNumbering)                                                                           \
    X(ToggleWordWrap)                                                                            \
    X(SetRightMargin)                                                                            \
    X(DefaultRightMargin)                                                                        \
    X(AlignLeft)                                                                                 \
    X(AlignCenter)                                                                               \
    X(AlignRight)                                                                                \
    X(Justify)                                                                                   \
    X(Bullets)                                                                                   \
    /* tools */                                                                                  \
    X(CheckSpelling)                                                                             \
    X(WordCount)                                                                                 \
    X(SetAlarm)                                                                                  \
    X(StartEnvelopePrinter)                                                                      \
    X(StartTextSorter)                                                                           \
    X(StartSpreadsheet)                                                                          \
    X(StartWebBrowser)                                                                           \
    X(StartEmailProgram)                                                                         \
    X(ComposeMail)                                                                               \
    X(ProtectDocument)                                                                           \
    X(UnprotectDocument)                                                                         \
    /* help */                                                                                   \
    X(HelpIndex)                                                                                 \
    X(UseAfrikaansHelp)                                                                          \
    X(UseEnglishHelp)                                                                            \
    X(CheckForUpdates)                                                                           \
    X(ShowApplicationVersion)                                                                    \
    X(About)

// Enumerators take no explicit values, so they run 0, 1, 2 … in list order. commandName and
// allCommandIds rely on this: an explicit initializer would misalign an id with its name. A new
// command needs only a new X(...) line. Its position in the list gives its number and shifts every
// id after it.
enum class CommandId {
// Each X(name) becomes "name,", so NewDocument is 0, OpenDocument 1, and so on down to About.
#define SCRIVOLT_COMMAND_ENUMERATOR(name) name,
    // Expanding the same list keeps the enumerators and commandNames in the same order and of the
    // same length.
    SCRIVOLT_COMMAND_IDS(SCRIVOLT_COMMAND_ENUMERATOR)
#undef SCRIVOLT_COMMAND_ENUMERATOR
};

namespace detail {
// #name turns each entry into its spelling, so commandNames[i] is the name of CommandId(i), for
// example "OpenDocument" at index 1. Being inline constexpr, it is one array shared by every file
// that includes this header.
inline constexpr const char* commandNames[] = {
#define SCRIVOLT_COMMAND_NAME(name) #name,
    SCRIVOLT_COMMAND_IDS(SCRIVOLT_COMMAND_NAME)
#undef SCRIVOLT_COMMAND_NAME
};
} // namespace detail

// The count comes from the names array, which holds one entry per enumerator. It therefore equals
// the number of ids and grows with the list without a separate constant.
inline constexpr std::size_t commandCount = std::size(detail::commandNames);

// Every id in declaration order, for code that walks all commands.
inline constexpr std::array<CommandId, commandCount> allCommandIds = [] {
    // The immediately invoked lambda builds the array at compile time. It is value-initialized
    // first because constexpr code needs every element set.
    std::array<CommandId, commandCount> ids{};
    for (std::size_t i = 0; i < commandCount; ++i)
        ids[i] = CommandId(i);
    return ids;
}();

#undef SCRIVOLT_COMMAND_IDS

// The id must be one of the enumerators. A CommandId cast from an integer of commandCount or more
// would index past the names array.
inline QString commandName(CommandId id)
{
    // The literals are plain ASCII identifiers, so a Latin-1 view of them converts to the QString
    // unchanged.
    return QLatin1String(detail::commandNames[std::size_t(id)]);
}

} // namespace scrivolt
