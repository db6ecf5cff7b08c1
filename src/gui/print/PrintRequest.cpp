#include "print/PrintRequest.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <cstdio>
#include <filesystem>

#include "document/COrvalinDoc.h"
#include "platform/mfc/CFile.h"
#include "platform/report/CReportJob.h"
#include "platform/ui/UiHooks.h"
#include "print/COrvPrint.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "settings/ProgramFolders.h"
#include "sketch/CNavSymbol.h"
#include "sketch/CVRQStatic.h"
#include "values/CBrstTable.h"
#include "values/CDatenbank.h"

namespace orvprint {

namespace {

namespace fs = std::filesystem;

constexpr unsigned kMsgNotCalculated = 29272;   // PRINT of a project without results
constexpr unsigned kMsgStoredNoNumber = 29275;  // ... saved calculated, a stored number is none
constexpr unsigned kMsgInputNoNumber = 29276;   // ... saved calculated, values of the input are none
constexpr unsigned kMsgProgramNoNumber = 29277; // ... only values the program sets are none

// The project PROJEKT in folder: ".OV1" first, then ".OV3", in whatever case the file has.
CString FindProject(const CString &folder, const CString &name) {
    for (const char *ext : {".OV1", ".OV3"}) {
        CString path = name + ext;
        if (!QFileInfo(QString::fromStdString(path.str())).isAbsolute())
            path = folder + BackslashIfMissing(folder) + path;
        const CString found = FindFileNoCase(path);
        std::error_code ec;
        if (!found.IsEmpty() && fs::is_regular_file(found.str(), ec))
            return found;
    }
    return CString();
}

} // namespace

CString PrintRequestFormat(const CString &format, const CString &target) {
    CString f = format;
    f.Trim();
    f.MakeUpper();
    if (f.IsEmpty()) {
        const QString suffix = QFileInfo(QString::fromStdString(target.str())).suffix().toLower();
        if (suffix == "pdf")
            return "PDF";
        if (suffix == "rtf")
            return "RTF";
        if (suffix == "htm" || suffix == "html")
            return "HTML";
        if (suffix == "jpg" || suffix == "jpeg")
            return "PICTURE_JPEG";
        return CString();
    }
    for (const char *known : {"PDF", "RTF", "HTML", "PICTURE_JPEG", "FILE", "PRN"})
        if (f == known)
            return f;
    return CString();
}

namespace {

// Whether the bytes read as whole characters of the session's encoding (UTF-8, as Qt reads
// every name).
bool Readable(const char *bytes, size_t n) {
    QStringDecoder decoder(QStringConverter::System, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(QByteArrayView(bytes, static_cast<qsizetype>(n))); // decodes here
    return !decoder.hasError();
}

// The name as the user sees it: bytes that do not read as characters shown as \xNN; empty
// when the whole name reads.
std::string UnreadableBytesShown(const std::string &name) {
    if (Readable(name.data(), name.size()))
        return std::string();
    std::string shown;
    for (size_t i = 0; i < name.size();) {
        // the character that starts here: one to four bytes
        size_t length = 0;
        for (size_t n = 1; n <= 4 && i + n <= name.size() && length == 0; ++n)
            if (Readable(name.data() + i, n))
                length = n;
        if (length == 0) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(name[i]));
            shown += hex;
            ++i;
        } else {
            shown.append(name, i, length);
            i += length;
        }
    }
    return shown;
}

// The last line of a refused or failed request: the file it was to write, which stays as it
// was or is not made.
void TellTargetStays(std::FILE *log, const CString &file) {
    if (file.IsEmpty())
        return;
    std::error_code ec;
    if (fs::symlink_status(file.str(), ec).type() != fs::file_type::not_found)
        std::fprintf(log, "orvalin: kein Bericht geschrieben; \"%s\" bleibt, wie es war\n", file.c_str());
    else
        std::fprintf(log, "orvalin: kein Bericht geschrieben; \"%s\" wird nicht angelegt\n", file.c_str());
}

int PrintProject(const CStartRequest &req, const CString &format, const CString &target, std::FILE *log,
                 bool &told);

} // namespace

int RunPrintRequest(const CStartRequest &req, std::FILE *log) {
    // Nothing is touched before the report is made: it is written beside the target and takes
    // its place whole (the job's writer), so a request refused or failed on the way leaves
    // every file as it was.
    const CString datei = req.m_strDatei;
    if (const std::string shown = UnreadableBytesShown(datei.str()); !shown.empty()) {
        // Qt would read such a name with replacement characters and write under another one
        std::fprintf(log,
                     "orvalin: DATEI \"%s\" ist in der Zeichenkodierung der Sitzung (UTF-8) nicht lesbar "
                     "(die Bytes als \\xNN gezeigt); kein Bericht geschrieben, keine Datei verändert. Bitte "
                     "geben Sie den Namen in UTF-8 an.\n",
                     shown.c_str());
        return 2;
    }
    const CString format = PrintRequestFormat(req.m_strFormat, datei);
    // the file the report would be written under: a name without extension takes the format's
    const CString target = format.IsEmpty() ? datei : CReportJob::ExportFileOf(datei, format);
    if (const int cause = CReportJob::ProjectCause(target, CString()); cause != 0) {
        AfxMessageBox(CReportJob::FailureMessage(target, cause), MB_OK | MB_ICONEXCLAMATION);
        return 2;
    }
    bool told = false;
    const int rc = PrintProject(req, format, target, log, told);
    if (rc != 0 && !told)
        TellTargetStays(log, format == "PRN" ? CString() : target);
    return rc;
}

namespace {

int PrintProject(const CStartRequest &req, const CString &format, const CString &target, std::FILE *log,
                 bool &told) {
    if (format.IsEmpty()) {
        std::fprintf(log, "orvalin: FORMAT \"%s\" unbekannt (PDF, RTF, HTML, PICTURE_JPEG, FILE, PRN)\n",
                     req.m_strFormat.c_str());
        return 2;
    }
    if (target.IsEmpty() && format != "PRN") {
        std::fprintf(log, "orvalin: DATEI fehlt\n");
        return 2;
    }
    if (req.m_strProjekt.IsEmpty()) {
        std::fprintf(log, "orvalin: PROJEKT fehlt\n");
        return 2;
    }

    // the services of a project window, without the window
    const CString programFolder = GetProgramFolder();
    CString language;
    COrvalinApp::ReadIniString("Global", "Sprache", language,
                               programFolder + BackslashIfMissing(programFolder) + "OrvLng.ini", "");
    language.Trim();
    theApp.InitSettingsFile("orvalin", language);
    ResetDatabaseFolderCache();
    CNavSymbol::RegisterFactory();
    RegisterNavPicture();
    try {
        theDatenbank.OpenAll();
    } catch (const std::exception &e) {
        std::fprintf(log, "orvalin: %s\n", e.what());
    }
    if (theDatenbank.BRST)
        theDatenbank.BRST->LoadFuelTable(0);
    theApp.ReadUserAddress(req.m_bCDStart == 0);

    // the project of the data folder (the program folder when none is set)
    CString folder = theApp.GetProfileString("Global", "DatPfad", "");
    folder.Trim();
    if (folder.IsEmpty())
        folder = programFolder;
    const CString path = FindProject(folder, req.m_strProjekt);
    if (path.IsEmpty() && QFileInfo(QString::fromStdString(req.m_strProjekt.str())).isAbsolute()) {
        std::fprintf(log, "orvalin: Projekt \"%s\" nicht gefunden: weder .ov1 noch .ov3\n",
                     req.m_strProjekt.c_str());
        return 2;
    }
    if (path.IsEmpty()) {
        std::fprintf(
            log,
            "orvalin: Projekt \"%s\" in \"%s\" nicht gefunden (PROJEKT mit vollständigem Pfad "
            "angeben, oder den Datenordner [Global] DatPfad setzen: \"Allgemeine Voreinstellungen\", "
            "\"Datenpfad...\")\n",
            req.m_strProjekt.c_str(), folder.c_str());
        return 2;
    }
    struct CPrintModeScope {
        CPrintModeScope() { COrvalinDoc::SetPrintMode(true); }
        ~CPrintModeScope() { COrvalinDoc::SetPrintMode(false); }
    } printMode;
    COrvalinDoc doc;
    COrvalinDoc::CScope scope(doc);
    if (!doc.OnOpenDocument(path))
        return 2;
    doc.SetPathName(path, false);
    if (!doc.IsCalculated()) {
        // why, in the user's terms: what the file holds that no calculation gave, named where the
        // user can mend it
        switch (doc.NotCalculatedBecause()) {
        case COrvalinDoc::NotCalculatedCause::InputNoNumber: {
            CString values = doc.InputsNoNumberText();
            values.TrimRight();
            AfxMessageBox(
                CString::Formatted(LoadStringId(kMsgInputNoNumber).c_str(), path.c_str(), values.c_str()));
            break;
        }
        case COrvalinDoc::NotCalculatedCause::ProgramNoNumber: {
            CString values = doc.ProgramNoNumberText();
            values.TrimRight();
            AfxMessageBox(
                CString::Formatted(LoadStringId(kMsgProgramNoNumber).c_str(), path.c_str(), values.c_str()));
            break;
        }
        case COrvalinDoc::NotCalculatedCause::StoredNoNumber:
            AfxMessageBox(CString::Formatted(LoadStringId(kMsgStoredNoNumber).c_str(), path.c_str()));
            break;
        case COrvalinDoc::NotCalculatedCause::File:
            AfxMessageBox(CString::Formatted(LoadStringId(kMsgNotCalculated).c_str(), path.c_str()));
            break;
        }
        return 2;
    }

    // the project itself never takes the report, under whatever name it is reached
    if (const int cause = CReportJob::ProjectCause(target, path); cause != 0) {
        AfxMessageBox(CReportJob::FailureMessage(target, cause), MB_OK | MB_ICONEXCLAMATION);
        told = true;
        return 2;
    }

    const QFileInfo info(QString::fromStdString(target.str()));
    COrvPrint job(nullptr);
    job.Print(0, doc, format, CString(info.fileName().toStdString()),
              CString(info.absolutePath().toStdString()));
    if (job.Result() != 0) {
        // a file the job could not write was named with its cause
        told = !job.Job().FailedFile().IsEmpty();
        return 2;
    }
    if (format == "PRN")
        return 0;
    // the file the job really wrote
    const std::vector<CString> &written = job.Job().WrittenFiles();
    std::error_code ec;
    if (written.empty() || !fs::is_regular_file(written.front().str(), ec)) {
        std::fprintf(log, "orvalin: \"%s\" nicht geschrieben\n", target.c_str());
        told = true;
        return 2;
    }
    return 0;
}

} // namespace

} // namespace orvprint
