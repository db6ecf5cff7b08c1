// Opening and saving projects, the companion exchange file, the calculation snapshot and
// the calculation's use of the undo store and the shadow document.

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <sys/stat.h>

#include "document/CHostModule.h"
#include "document/COrvalinDoc.h"
#include "model/CalcContext.h"
#include "platform/mfc/CArchive.h"
#include "platform/mfc/CFile.h"
#include "platform/mfc/CodePage.h"
#include "platform/mfc/Exceptions.h"
#include "platform/mfc/FaultInjection.h"
#include "platform/mfc/TempPath.h"
#include "platform/ui/UiHooks.h"
#include "resources/StringTable.h"
#include "values/CBrstTable.h"
#include "values/CDatenbank.h"
#include "values/CWaermeDBTable.h"

namespace {

// The companion file holds the project's exchange text, which other programs read beside it.
COrvalinDoc::CompanionTextBuilder s_companionBuilder = &COrvalinDoc::ExchangeText;

constexpr const char *kLoadAgainText = "Fehler beim Laden der Berechnung.\nLaden Sie die Berechnung erneut.";
constexpr const char *kSnapshotName = "OrvTempCalc";
constexpr const char *kSnapshotExt = ".$$$";
// A project file larger than this is not a project.
constexpr uint64_t kMaxProjectBytes = 256u * 1024u * 1024u;

// The name file beside a snapshot holds one path.
constexpr uint64_t kMaxNameFileBytes = 4096;

// A whole project, snapshot or name file. Only a regular file is read: a FIFO, a device or a
// folder in its place is refused at once instead of being waited on, and a file beyond its
// bound before any of it is kept.
std::vector<uint8_t> ReadWholeFile(const CString &path, uint64_t maxBytes = kMaxProjectBytes) {
    std::string bytes;
    switch (ReadRegularFile(path, maxBytes, bytes)) {
    case ReadFileResult::ok:
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    case ReadFileResult::missing:
        throw CFileException(CFileException::fileNotFound, path);
    case ReadFileResult::tooLarge:
        throw CArchiveException(CArchiveException::badLength, path, "file too large");
    case ReadFileResult::notRegular:
        throw CFileException(CFileException::badPath, path);
    case ReadFileResult::failed:
        break;
    }
    throw CFileException(CFileException::accessDenied, path);
}

// The snapshot name of a process: the instance in the name, so two running copies of the
// program never share one.
CString SnapshotPathOf(long pid) {
    const CString folder = GetUserTempFolder();
    if (folder.IsEmpty())
        return CString();
    return CString::Formatted("%s/%s.%ld%s", folder.c_str(), kSnapshotName, pid, kSnapshotExt);
}

// The snapshot a previous run left: one of this user's folder whose process no longer runs
// (the newest when there are several); empty when there is none.
CString FindOrphanSnapshot() {
    const CString folder = GetUserTempFolder();
    if (folder.IsEmpty())
        return CString();
    DIR *dir = ::opendir(folder.c_str());
    if (!dir)
        return CString();
    CString best;
    time_t bestTime = 0;
    const std::string prefix = std::string(kSnapshotName) + ".";
    while (dirent *e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name.size() <= prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - 4, 4, kSnapshotExt) != 0)
            continue;
        const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 4);
        if (digits.empty() || digits.size() > 9 ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const long pid = std::stol(digits);
        if (pid != static_cast<long>(::getpid()) && pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0)
            continue; // another running copy's snapshot
        if (pid == static_cast<long>(::getpid()))
            continue;
        const std::string full = folder.str() + "/" + name;
        struct stat st {};
        if (::lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid())
            continue;
        if (best.IsEmpty() || st.st_mtime > bestTime) {
            best = full;
            bestTime = st.st_mtime;
        }
    }
    ::closedir(dir);
    return best;
}

// Restores the process's current directory at the end of a save: a folder chosen in the
// dialog must not stay the current one.
struct CCurrentDirGuard {
    std::string dir;
    CCurrentDirGuard() {
        char buf[PATH_MAX];
        if (::getcwd(buf, sizeof buf))
            dir = buf;
    }
    ~CCurrentDirGuard() {
        if (!dir.empty() && ::chdir(dir.c_str()) != 0) {
        }
    }
};

} // namespace

// ---------------------------------------------------------------- bytes

std::vector<uint8_t> COrvalinDoc::StoreToBytes() {
    std::vector<uint8_t> bytes;
    StoreToBytes(bytes);
    return bytes;
}

void COrvalinDoc::StoreToBytes(std::vector<uint8_t> &bytes) {
    bytes.clear();
    CMemFile file(std::move(bytes));
    {
        CArchive ar(&file, CArchive::store);
        Serialize(ar);
        ar.Flush();
    }
    bytes = file.Detach();
}

void COrvalinDoc::LoadFromBytes(const std::vector<uint8_t> &bytes, const CString &path) {
    if (bytes.empty())
        throw CArchiveException(CArchiveException::endOfFile, path, "empty file");
    // A read takes the settings file as it is when it starts (the components look up their
    // defaults and limits hundreds of times; each lookup would check the file again).
    COrvalinApp::CSettingsHold settings(theApp);
    // the trial read: a damaged archive throws here and this document stays as it was
    {
        COrvalinDoc trial;
        CMemFile file(bytes);
        file.SetFilePath(path);
        CArchive ar(&file, CArchive::load);
        const int firstLoad = g_bFirstLoadAttempt;
        const bool printMode = IsPrintMode();
        SetPrintMode(true);
        try {
            trial.Serialize(ar);
        } catch (const CException &) {
            SetPrintMode(printMode);
            g_bFirstLoadAttempt = firstLoad;
            throw;
        } catch (const std::exception &e) {
            // a damaged count that slipped past the records' own checks
            SetPrintMode(printMode);
            g_bFirstLoadAttempt = firstLoad;
            throw CArchiveException(CArchiveException::badLength, path, e.what());
        }
        SetPrintMode(printMode);
    }
    CMemFile file(bytes);
    file.SetFilePath(path);
    CArchive ar(&file, CArchive::load);
    Serialize(ar);
}

// ---------------------------------------------------------------- open

bool COrvalinDoc::OnOpenDocument(const CString &path) {
    std::vector<uint8_t> bytes;
    try {
        bytes = ReadWholeFile(path);
    } catch (const CException &) {
        AfxMessageBox(61697, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    try {
        LoadFromBytes(bytes, path);
    } catch (const CException &) {
        if (g_bFirstLoadAttempt) {
            g_bFirstLoadAttempt = 0;
            AfxMessageBox(CString(kLoadAgainText), MB_OK);
        } else {
            AfxMessageBox(61697, MB_OK | MB_ICONEXCLAMATION);
        }
        return false;
    }
    SetPathNameOnly(path);
    m_bOnDisk = true;
    CVRQDoc::SetModifiedFlag(false);
    return true;
}

// ---------------------------------------------------------------- save

bool COrvalinDoc::DoSave(const CString &path) {
    try {
        const std::vector<uint8_t> bytes = StoreToBytes();
        WriteFileAtomically(path, bytes.data(), bytes.size());
    } catch (const CException &) {
        AfxMessageBox(61698, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    CVRQDoc::SetModifiedFlag(false);
    // Only a save writes the companion: a snapshot, an undo copy or a hand-over stores the
    // project too, but leaves no exchange file behind.
    m_bGespeichert = 1;
    SetPathName(path, true);
    m_bOnDisk = true;
    // The project is kept: the input it was imported from is no longer needed.
    if (!m_strImportSource.IsEmpty()) {
        std::remove(m_strImportSource.c_str());
        m_strImportSource.Empty();
    }
    return true;
}

bool COrvalinDoc::SaveWithKind(bool askPath) {
    // The document kind chooses the extension and filter the dialog offers; a folder chosen
    // there does not stay the process's current directory.
    const int dokArt = m_nDokArt;
    CCurrentDirGuard dirGuard;
    m_nDokArt = m_bMehrfach ? 2 : 1;
    CString path = CVRQDoc::GetPathName();
    if (path.IsEmpty())
        path = m_strProposedPath; // offered in the dialog, never written without it
    bool ok = false;
    if (askPath) {
        IDocumentDialogs *dialogs = DocumentDialogs();
        if (dialogs && dialogs->AskSavePath(m_nDokArt, path) && !path.IsEmpty())
            ok = DoSave(path);
    } else {
        ok = DoSave(path);
    }
    m_nDokArt = dokArt;
    return ok;
}

bool COrvalinDoc::OnFileSave() {
    // In the online-service mode the project goes back to the host. Without a host to take
    // it the project is saved as a file under its path, so nothing is lost.
    if (CHostModule::Instance().IsOnlineService() && HandOverToHost(false))
        return true;
    const CString path = CVRQDoc::GetPathName();
    const bool readOnly = ::access(path.c_str(), F_OK) == 0 && orv::fio::Access(path.c_str(), W_OK) != 0;
    return SaveWithKind(path.IsEmpty() || readOnly);
}

bool COrvalinDoc::OnFileSaveAs() {
    if (CHostModule::Instance().IsOnlineService() && HandOverToHost(true))
        return true;
    return SaveWithKind(true);
}

bool COrvalinDoc::SaveModified() {
    if (!IsModified())
        return true;
    if (CHostModule::Instance().IsOnlineService()) {
        CString text = LoadStringId(10886);
        text.Replace("%s", m_Projekt.m_Nummer.GetValue().c_str());
        switch (AfxMessageBox(text, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
        case IDYES:
            OnFileSave();
            return true;
        case IDNO:
            return true;
        default:
            return false;
        }
    }
    const int dokArt = m_nDokArt;
    m_nDokArt = m_bMehrfach ? 2 : 1;
    CString text = LoadStringId(61699);
    text.Replace("%1", GetTitle().c_str());
    bool result = true;
    switch (AfxMessageBox(text, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDYES:
        result = OnFileSave();
        break;
    case IDNO:
        result = true;
        break;
    default:
        result = false;
        break;
    }
    m_nDokArt = dokArt;
    return result;
}

CString COrvalinDoc::GetTitle() const {
    CString name = CVRQDoc::GetPathName();
    if (name.IsEmpty())
        name = m_strProposedPath;
    const int slash = name.ReverseFind('/');
    if (slash >= 0)
        name = name.Mid(slash + 1);
    return name.IsEmpty() ? CString("Neues Projekt") : name;
}

// ---------------------------------------------------------------- companion file

CString COrvalinDoc::CompanionPath(const CString &projectPath) {
    // the extension of the file name is replaced; a name without one gets ".SNV" appended
    const int slash = projectPath.ReverseFind('/');
    const int dot = projectPath.ReverseFind('.');
    if (dot > slash + 1)
        return projectPath.Left(dot) + ".SNV";
    return projectPath + ".SNV";
}

void COrvalinDoc::SetCompanionTextBuilder(CompanionTextBuilder builder) {
    s_companionBuilder = builder;
}

void COrvalinDoc::SetPathName(const CString &path, bool) {
    if (path != CVRQDoc::GetPathName())
        m_bOnDisk = false; // a new name: no file of this project there yet
    SetPathNameOnly(path);
    if (!m_bGespeichert)
        return;
    m_bGespeichert = 0;
    if (!s_companionBuilder || path.IsEmpty())
        return;
    const CString companion = CompanionPath(path);
    CString upper = path;
    upper.MakeUpper();
    CString upperCompanion = companion;
    upperCompanion.MakeUpper();
    bool ok = upper != upperCompanion; // never over the project itself
    if (ok) {
        try {
            const std::string bytes = orv::Utf8ToDisk(s_companionBuilder(*this).str());
            WriteFileAtomically(companion, bytes.data(), bytes.size());
        } catch (const CException &) {
            ok = false;
        }
    }
    if (!ok) {
        CString text = LoadStringId(29150);
        text.Replace("%s", companion.c_str());
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    }
}

// ---------------------------------------------------------------- snapshot

CString COrvalinDoc::TempSnapshotPath() {
    return SnapshotPathOf(static_cast<long>(::getpid()));
}

namespace {

// The calculate command keeps the input twice (before and after the input check), mostly with
// the same bytes: a snapshot file that holds them already is left as it is instead of being
// replaced (reading it back costs far less than writing and renaming a new one).
bool SnapshotHolds(const CString &path, const std::vector<uint8_t> &bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat st {};
    bool same =
        ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) == bytes.size();
    // compared piece by piece as it is read: one more byte than expected also counts as a change
    uint8_t buf[65536];
    size_t done = 0;
    while (same) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            same = n == 0 && done == bytes.size();
            break;
        }
        const auto got = static_cast<size_t>(n);
        same = got <= bytes.size() - done && std::memcmp(buf, bytes.data() + done, got) == 0;
        done += got;
    }
    ::close(fd);
    return same;
}

} // namespace

namespace {

// Beside the snapshot: the name of the file the project came from, so a recovered project
// keeps it (UTF-8, one line; absent for a project never saved).
CString SnapshotNameFile(const CString &snapshot) {
    return snapshot + ".name";
}

void WriteSnapshotName(const CString &snapshot, const CString &projectPath) {
    const CString nameFile = SnapshotNameFile(snapshot);
    if (projectPath.IsEmpty()) {
        std::remove(nameFile.c_str());
        return;
    }
    try {
        std::vector<uint8_t> have;
        try {
            have = ReadWholeFile(nameFile, kMaxNameFileBytes);
        } catch (const CException &) {
        }
        const std::string &text = projectPath.str();
        if (have.size() == text.size() && std::equal(have.begin(), have.end(), text.begin()))
            return;
        WriteFileAtomically(nameFile, reinterpret_cast<const uint8_t *>(text.data()), text.size(), false);
    } catch (const CException &) {
        // without it the project is recovered as a new one, nothing of its input is lost
    }
}

CString ReadSnapshotName(const CString &snapshot) {
    try {
        const std::vector<uint8_t> bytes = ReadWholeFile(SnapshotNameFile(snapshot), kMaxNameFileBytes);
        const std::string text(bytes.begin(), bytes.end());
        // a path of one line, nothing else
        if (text.empty() || text.find_first_of(std::string("\n\r\0", 3)) != std::string::npos)
            return CString();
        return CString(text.c_str());
    } catch (const CException &) {
        return CString();
    }
}

} // namespace

bool COrvalinDoc::WriteTempSnapshot() {
    const CString path = TempSnapshotPath();
    if (path.IsEmpty())
        return false;
    WriteSnapshotName(path, !CVRQDoc::GetPathName().IsEmpty() ? CVRQDoc::GetPathName() : m_strProposedPath);
    // The buffer stays from one snapshot to the next: a project with its results is larger
    // than what the allocator keeps at hand, and fresh memory costs a page fault per page.
    static std::vector<uint8_t> bytes;
    try {
        StoreToBytes(bytes);
        if (SnapshotHolds(path, bytes))
            return true;
        // the snapshot is read back after a crash of the program, which leaves the system's
        // file cache as it was: the user need not wait for the disk at every calculate
        WriteFileAtomically(path, bytes.data(), bytes.size(), false);
    } catch (const CException &) {
        return false;
    }
    return true;
}

bool COrvalinDoc::HasTempSnapshot() {
    return !FindOrphanSnapshot().IsEmpty();
}

void COrvalinDoc::RemoveTempSnapshot() {
    const CString path = TempSnapshotPath();
    if (!path.IsEmpty()) {
        std::remove(path.c_str());
        std::remove(SnapshotNameFile(path).c_str());
    }
}

void COrvalinDoc::ReloadTempSnapshot() {
    const CString path = FindOrphanSnapshot();
    if (path.IsEmpty())
        return;
    std::vector<uint8_t> bytes;
    try {
        bytes = ReadWholeFile(path);
    } catch (const CFileException &) {
        return;
    }
    LoadFromBytes(bytes, path);
    // The file the project came from is offered when it is saved: the user sees the name and
    // is asked before that file is overwritten.
    const CString name = ReadSnapshotName(path);
    if (!name.IsEmpty())
        ProposePathName(name);
    // taken over: the recovered project is this run's now
    std::remove(path.c_str());
    std::remove(SnapshotNameFile(path).c_str());
}

// ---------------------------------------------------------------- calculation file

bool COrvalinDoc::LoadBerechnungFile(const CString &path) {
    const std::vector<uint8_t> bytes = ReadWholeFile(path);
    CMemFile file(bytes);
    file.SetFilePath(path);
    CArchive ar(&file, CArchive::load);
    CScope scope(*this);
    int32_t v = 0;
    ar >> v;
    if (v < 1 || v > CArchive::kCurrentVersion)
        ar.ThrowError(CArchiveException::badSchema, "file version");
    ar.SetDateiVersion(v);
    g_nFileVersion = v;
    CDateiVersionScope version(v);
    CString unused1, unused2;
    ar >> unused1 >> unused2;
    m_Bemerkung.Serialize(ar);
    CAufBauE aufbau;
    aufbau.Serialize(ar);
    CAufRaum raum;
    raum.Serialize(ar);
    CWaerme waerme(&aufbau);
    waerme.Serialize(ar);
    CVerb verb;
    verb.Serialize(ar);
    CSchorn schorn;
    schorn.Serialize(ar);
    m_Projekt.Serialize(ar);
    CSKopf kopf;
    kopf.m_pAufBauE = &aufbau;
    kopf.Serialize(ar);

    m_AufBauE.CopyVariante(aufbau);
    m_AufRaum.m_ZuluftArt.CopyFrom(raum.m_ZuluftArt);
    m_AufRaum.m_Pl.CopyFrom(raum.m_Pl);
    m_AufRaum.SetOwnerStatus(raum.GetOwnerStatus());
    // the arrangement of the chimney section's construction type (the section's construction
    // kind is no record of the file: the structure sets it)
    m_AufBauE.SetConfigPreset(schorn.m_AufBauEWert);
    m_bMehrfach = 0;
    BuildSingleStructure();
    if (m_arWaerme.GetSize() > 0) {
        CWaerme *first = m_arWaerme.GetAt(0);
        if (theDatenbank.WAERMEDB && theDatenbank.WAERMEDB->IsOpen())
            first->CopyKeyAndFind(waerme, *theDatenbank.WAERMEDB);
        else
            first->CopyFrom(waerme);
    }
    // The connecting piece takes the other program's sizes and first fitting into its own place,
    // with the default construction of the make-up's operating mode: a copy of the whole piece
    // would bring that program's construction and the temporary piece's position along.
    if (m_arVerb.GetSize() > 0)
        m_arVerb.GetAt(0)->TakeOverFromImport(verb);
    if (m_arSchorn.GetSize() > 0)
        m_arSchorn.GetAt(0)->TakeOverFromImport(schorn);
    CString messages;
    m_SKopf.SetOwnerStatus(m_SKopf.CheckLimits(&messages, nullptr) != 0 ? 2 : 1);
    PostToView(ID_BERECHNUNG);
    return true;
}

// ---------------------------------------------------------------- calculation and undo

bool COrvalinDoc::PrepareCalculationUndo() {
    // a crash during the calculation must not lose the input
    if (!m_bBerechnet)
        WriteTempSnapshot();
    bool first = false;
    if (!m_pSchatten && !m_bOptimierung) {
        m_pSchatten = std::make_unique<COrvalinDoc>();
        m_bSchattenGefuellt = false;
        first = true;
    }
    if (!m_bOptimierung)
        m_bUndoSichern = 1;
    return first;
}

void COrvalinDoc::FinishCalculationUndo(bool first) {
    if (m_bUndoSichern && m_pSchatten) {
        if (first || !m_bSchattenGefuellt) {
            // nothing calculated before (a first run that failed left the shadow empty)
            m_pSchatten->CopyDocument(*this);
        } else {
            // The shadow holds the previous calculated state already: it goes into the
            // history as it is, and a new shadow takes the state just calculated. A copy
            // into a new document builds the structure once and has no old elements to
            // carry over; the new shadow is complete before the history changes.
            auto next = std::make_unique<COrvalinDoc>();
            next->CopyDocument(*this);
            m_UndoBuffer.SaveState(std::unique_ptr<CVRQDoc>(std::move(m_pSchatten)));
            m_pSchatten = std::move(next);
        }
        m_bSchattenGefuellt = true;
    }
    UpdateAllViews(HINT_CALCULATED);
}

void COrvalinDoc::AfterUndoStep() {
    // a new shadow: the copy has no old elements to carry over into the rebuilt structure
    auto shadow = std::make_unique<COrvalinDoc>();
    shadow->CopyDocument(*this);
    m_pSchatten = std::move(shadow);
    m_bSchattenGefuellt = true;
    m_nErgebnisWahl = -1;
    if (theDatenbank.BRST && theDatenbank.BRST->IsOpen())
        theDatenbank.BRST->LoadFuelTable(m_AufBauE.m_ArtFeuerstaette.GetValue());
    // The project shown is another one than the file may hold (a step back right after a save
    // brings the state before it): closing asks, and "Ja" writes what the window shows. The
    // state comes with its own calculated flag and results, which stay.
    SetModifiedFlagOnly(true);
    UpdateAllViews(HINT_REPLACED);
}

bool COrvalinDoc::OnUndo() {
    auto scope = Scoped();
    // a run that pumps messages must not see its project replaced
    if (!m_UndoBuffer.CanUndo() || IsCalculationRunning())
        return false;
    ClosePagesOfViews(1, -3);
    m_UndoBuffer.Undo(*this);
    AfterUndoStep();
    return true;
}

bool COrvalinDoc::OnRedo() {
    auto scope = Scoped();
    if (!m_UndoBuffer.CanRedo() || IsCalculationRunning())
        return false;
    ClosePagesOfViews(1, -3);
    m_UndoBuffer.Redo(*this);
    AfterUndoStep();
    return true;
}
