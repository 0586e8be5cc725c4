// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/commands/PendingCommands.h"

#include "app/CommandRegistry.h"

#include <QAction>

namespace scrivolt {

void registerPendingCommands(CommandRegistry& registry)
{
    registry.add({
        // preview
        {"PrintPreview1Click", "Print Preview...", {}, "Print Preview|Previews the Current Document.", {}},
        {"PopupPrintPreview", "P&rint Preview...", {}, "Print Preview|Previews the Current Document.", {}},
        // export
        {"ExportDocumentasPDF1Click", "Export Document as PDF...", {}, "|Export the Document as a PDF File.", {}},
        {"WindowsBitmapImage1Click", "Windows Bitmap (*.bmp)...", {}, "|Export each Page as a Windows Bitmap.", {}},
        {"PortableNetworkGraphicpng1Click", "Portable Network Graphic (*.png)...", {}, "|Export each Page as a PNG Picture.", {}},
        {"WindowsEnhancedMetafileemf1Click", "Windows Enhanced Metafile (*.emf)...", {}, "|Export each Page as an Enhanced Metafile.", {}},
        {"JointPhotographicExpertsGroupjpg1Click", "Joint Photographic Experts Group (*.jpg)...", {}, "|Export each Page as a JPEG Picture.", {}},
        {"aggedInformationFileFormat60tiff1Click", "Tagged Information File Format 6.0 (*.tiff)...", {}, "|Export each Page as a TIFF Picture.", {}},
        // edit
        {"EditPasteSpecialClick", "Paste &Special...", {}, "|Paste the Clipboard in a Chosen Format.", {}},
        {"EditObjPropsItemClick", "&Object Properties...", {}, "|Properties of the Selected Object.", {}},
        // insert
        {"InsertObject", "&Object...", QKeySequence(Qt::Key_F4), "|Insert an Embedded Object.", {}},
        {"InsertBitmap", "&Picture...", QKeySequence(Qt::Key_F5), "|Insert a Picture from a File.", {}},
        {"FromCharacterMap1Click", "From Character Map...", {}, "|Insert Characters from the Character Map.", {}},
        {"Emoticons1Click", "Emotional Icons...", {}, "|Insert an Emotional Icon.", {}},
        {"DayMonthYear1Click", "Long Date - dd mmmm yyyy", {}, "Insert Date|Inserts a Long Date Formatted String.", {}},
        {"ShortDateddmmyyyy1Click", "Date - dd/mm/yyyy", {}, "", {}},
        {"ShortDate2Click", "Short Date - dd/mm/yy", {}, "", {}},
        {"ShortDate1Click", "Date - yyyy-mm-dd", {}, "", {}},
        {"ShortDateyymmdd1Click", "Short Date - yy-mm-dd", {}, "", {}},
        {"LongTimett1Click", "Long Time - hh:mm:ss AM/PM", {}, "Insert Time|Inserts a Long Time Formatted String.", {}},
        {"ShortDatet1Click", "Short Time - hh:mm:ss", {}, "", {}},
        {"AccurateTimehhmmsszzz1Click", "Accurate Time - hh:mm:ss:zzz", {}, "", {}},
        {"DayofWeek1Click", "Day of the Week", {}, "", {}},
        {"Month1Click", "Month of the Year", {}, "", {}},
        {"YearofCentury1Click", "Year of this Century", {}, "", {}},
        {"Heildieleser1Click", "Heil die leser", {}, "", {}},
        {"HEILDIELESER2Click", "HEIL DIE LESER", {}, "", {}},
        {"GeagteHeerDame1Click", "Geagte Heer/Dame", {}, "", {}},
        {"Beste1Click", "Beste", {}, "", {}},
        {"Geagte1Click", "Geagte", {}, "", {}},
        {"liewe1Click", "Liewe", {}, "", {}},
        {"Mybestevriend1Click", "My beste vriend", {}, "", {}},
        {"Dieuwe1Click", "Die uwe", {}, "", {}},
        {"Opregdieuwe1Click", "Opreg die uwe", {}, "", {}},
        {"Vrienskaplikdieuwe1Click", "Vriendskaplik die uwe", {}, "", {}},
        {"Hoogagtenddieuwe1Click", "Hoogagtend die uwe", {}, "", {}},
        {"Groete1Click", "Groete", {}, "", {}},
        {"Hartlikegroete1Click", "Hartlike groete", {}, "", {}},
        {"Opregtegroete1Click", "Opregte groete", {}, "", {}},
        {"Vriendelikegroete1Click", "Vriendelike groete", {}, "", {}},
        {"Vriendskaplikenhoogagtend1Click", "Vriendskaplik en hoogagtend", {}, "", {}},
        {"Jouopregtevriend1Click", "Jou opregte vriend", {}, "", {}},
        {"Sterkteenvoorspoed1Click", "Sterkte en voorspoed", {}, "", {}},
        {"Dear1Click", "Dear", {}, "", {}},
        {"DearSir1Click", "Dear Sir", {}, "", {}},
        {"DearMadam1Click", "Dear Madam", {}, "", {}},
        {"DearSirMadam1Click", "Dear Sir/Madam", {}, "", {}},
        {"oWhomitMayConcern1Click", "To Whom it May Concern", {}, "", {}},
        {"Yourstruly1Click", "Yours truly", {}, "", {}},
        {"Yoursfaithfully1Click", "Yours faithfully", {}, "", {}},
        {"Cordiallyyours1Click", "Cordially yours", {}, "", {}},
        {"Respectfullyyours1Click", "Respectfully yours", {}, "", {}},
        {"Regards1Click", "Regards", {}, "", {}},
        {"Kindregards1Click", "Kind regards", {}, "", {}},
        {"Kindpersonalregards1Click", "Kind personal regards", {}, "", {}},
        {"Yourssincerely1Click", "Yours sincerely", {}, "", {}},
        {"Sincerelyyours1Click", "Sincerely yours", {}, "", {}},
        {"akecare1Click", "Take care", {}, "", {}},
        {"Alwaysyoursincerefriend1Click", "Always your sincere friend", {}, "", {}},
        {"Sincerepersonalgreetings1Click", "Sincere personal greetings", {}, "", {}},
        {"N35Click", "ê", {}, "", {}},
        {"N36Click", "ë", {}, "", {}},
        {"N37Click", "ï", {}, "", {}},
        {"N38Click", "é", {}, "", {}},
        {"N39Click", "è", {}, "", {}},
        {"N34Click", "Registered ®", {}, "", {}},
        {"radeMarkTM1Click", "TradeMark TM", {}, "", {}},
        {"Copyright1Click", "Copyright ©", {}, "", {}},
        // tools
        {"SpellingClick", "Spelling...", QKeySequence(Qt::Key_F7), "Spell Checker|Checks all Text for Spelling Errors.", {}},
        {"SetAlarm1Click", "Set Timer Alarm...", {}, "|Set the Alarm of the Clock.", {}},
        {"EnvelopePrinter1Click", "Envelope Printer", QKeySequence(Qt::Key_F8), "Envelope Printer|Start the Envelope Printing Program.", {}},
        {"TextSorter1Click", "Text Sorter", QKeySequence(Qt::Key_F9), "Text Sorter|Start the Sorting Program.", {}},
        {"Spreadsheet1Click", "Spreadsheet", {}, "|Start the Spreadsheet Program.", {}},
        {"WebBrowser1Click", "Web Browser", {}, "|Start the Web Browser.", {}},
        {"EMailProgram1Click", "E-Mail Program", QKeySequence(Qt::CTRL | Qt::Key_E), "|Start the E-Mail Program.", {}},
        {"MSEMail1Click", "MS E-Mail...", {}, "|Compose a New Mail Message.", {}},
        // help
        {"HelpIndex2Click", "Help Index", QKeySequence(Qt::Key_F1), "Help Index|Show the Help Index.", {}},
        {"HelpinAfrikaans1Click", "Help in Afrikaans", {}, "|Use the Afrikaans Help File.", {}},
        {"HelpInEnglish1Click", "Help in English", {}, "|Use the English Help File.", {}},
        {"CheckforUpdates1Click", "Check for Updates...", {}, "|Open the Updates Page.", {}},
        {"GetApplicationVersion1Click", "Get Application Version...", {}, "|Show the Application's Version.", {}},
        {"HelpAbout", "About Orvane Office Scrivolt2", {}, "|About this Program.", {}},
    });
    // The help language items show which language is in use.
    for (const char* id : {"HelpinAfrikaans1Click", "HelpInEnglish1Click"})
        registry.action(QLatin1String(id))->setCheckable(true);
}

} // namespace scrivolt
