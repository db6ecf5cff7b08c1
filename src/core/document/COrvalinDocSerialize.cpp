// The project archive of the document: its own values, in their order and under their
// version gates, with the record of every component at its place.

#include "document/COrvalinDoc.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "appliances/CAufRaum_MF.h"
#include "model/CAusgabeZeile.h"
#include "model/CModul.h"
#include "platform/mfc/CArchive.h"
#include "platform/mfc/Exceptions.h"
#include "platform/mfc/NumberText.h"
#include "platform/ui/UiHooks.h"
#include "resources/StringTable.h"
#include "values/CBrstTable.h"
#include "values/CDatenbank.h"
#include "values/ProgramGlobals.h"

int g_nFileVersion = CArchive::kCurrentVersion;
int g_bFirstLoadAttempt = 1;

namespace {

bool s_bPrintMode = false;

// The oldest file version the program reads, and one beyond the newest a file can hold.
constexpr int kMinVersion = 1;

void SerializeInt(CArchive &ar, int &value) {
    if (ar.IsStoring()) {
        ar << static_cast<int32_t>(value);
    } else {
        int32_t n = 0;
        ar >> n;
        value = n;
    }
}

// Clears the archive marks of the document at the end, also when the archive throws.
struct CKopieGuard {
    COrvalinDoc &doc;
    explicit CKopieGuard(COrvalinDoc &d) : doc(d) { doc.SetKopie(true); }
    ~CKopieGuard() { doc.SetKopie(false); }
};

void LoadFuelTableFor(const CAufBauE &aufbau) {
    if (theDatenbank.BRST && theDatenbank.BRST->IsOpen())
        theDatenbank.BRST->LoadFuelTable(aufbau.m_ArtFeuerstaette.GetValue());
}

// Limits of the make-up's counts far beyond any real installation: a larger count is a
// damaged file, and building its structure would only exhaust the memory.
constexpr int kMaxWaermeSO = 9;
constexpr int kMaxAbschnitte = 99;
// The fewest bytes the record of one heat generator, connecting piece or chimney section
// takes (its value objects alone are more).
constexpr uint64_t kMinElementBytes = 64;

void CheckMakeUpCounts(CArchive &ar, const CAufBauE &a, bool mehrfach) {
    const auto inRange = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
    bool ok = inRange(a.m_AbsSchorn.GetValue(), 0, kMaxAbschnitte);
    if (!mehrfach) {
        ok = ok && inRange(a.m_AnzWrz.GetValue(), 0, kMaxWaermeSO) &&
             inRange(a.m_AbsVerb.GetValue(), -1, kMaxAbschnitte);
    } else {
        ok = ok && inRange(a.m_AnzBelegungen.GetValue(), 0, CAufBauE::kMaxDimension);
        for (const CWShort &n : a.m_BelegAnzahl)
            ok = ok && inRange(n.GetValue(), 0, CAufBauE::kMaxDimension);
        for (int i = 0; i < a.m_TabAbsVerb.Rows(); ++i)
            for (int j = 0; j < a.m_TabAbsVerb.Cols(); ++j)
                ok = ok && inRange(a.m_TabAbsVerb.Get(i, j), -1, kMaxAbschnitte);
    }
    if (!ok)
        ar.ThrowError(CArchiveException::badIndex, "make-up counts");
}

// The structure the make-up built must leave room for one record per element.
void CheckElementRoom(CArchive &ar, const COrvalinDoc &doc) {
    const uint64_t elements =
        static_cast<uint64_t>(doc.Waerme().GetSize()) + doc.Verb().GetSize() + doc.Schorn().GetSize();
    if (elements * kMinElementBytes > ar.GetRemaining())
        ar.ThrowError(CArchiveException::badLength, "make-up does not fit the records");
}

template <class T> void CheckAndMark(CTypedObArray<T> &array) {
    for (int i = 0; i < array.GetSize(); ++i) {
        T *p = array.GetAt(i);
        if (p->CheckLimits(nullptr, nullptr) != 0)
            p->SetOwnerStatus(2);
    }
}

template <class T> void MarkChecked(CTypedObArray<T> &array) {
    for (int i = 0; i < array.GetSize(); ++i) {
        T *p = array.GetAt(i);
        if (p->GetOwnerStatus() != 0)
            p->SetOwnerStatus(2);
    }
}

} // namespace

void COrvalinDoc::SetPrintMode(bool on) {
    s_bPrintMode = on;
}

bool COrvalinDoc::IsPrintMode() {
    return s_bPrintMode;
}

void COrvalinDoc::ClosePagesOfViews(int takeOver, int code) {
    const std::vector<IDocumentView *> views = GetViews();
    for (IDocumentView *view : views)
        view->ClosePages(takeOver, code);
}

// Fields 2-6 of the project record: the project-wide modes and settings.
void COrvalinDoc::SerializeModes(CArchive &ar, int v) {
    const bool load = ar.IsLoading();
    // 2.-6. project-wide modes and settings
    if (v >= 3) {
        int tuev = m_nTuev, grenzen = m_nGrenzen;
        SerializeInt(ar, tuev);
        SerializeInt(ar, grenzen);
        if (load) {
            if (tuev < 0 || tuev > 1 || grenzen < GRENZEN_STANDARD || grenzen > GRENZEN_KEINE)
                ar.ThrowError(CArchiveException::badIndex, "calculation mode");
            SetTuev(tuev);
            SetGrenzen(grenzen);
        }
    }
    if (v >= 4)
        SerializeInt(ar, m_bMehrfach);
    else
        m_bMehrfach = 0;
    if (v >= 17)
        SerializeInt(ar, m_nKondensation);
    else
        m_nKondensation = theApp.GetProfileInt("Kondensation", "Kondensat", 0);
    if (v >= 27)
        SerializeInt(ar, m_nWmin);
    else
        m_nWmin = theApp.GetProfileInt("Wmin", "Wmin", 0);
    if (v >= 43)
        SerializeInt(ar, m_nGaskonstante);
    else
        m_nGaskonstante = theApp.GetProfileInt("Gaskonstante", "R", 0);
}

// Fields 9-24: the project data, the remark, the rooms, the arrays the make-up made and
// the components every project has.
void COrvalinDoc::SerializeComponents(CArchive &ar, int v) {
    const bool load = ar.IsLoading();
    // 9.-15. project data, remark, rooms and the arrays the make-up made
    // each component the user edits is read under its own record (see InputRecords)
    auto component = [&ar](auto &c) {
        const CArchive::CRecordScope record(ar, &c);
        c.Serialize(ar);
    };
    component(m_Projekt);
    m_Bemerkung.Serialize(ar);
    component(m_AufRaum);
    for (int i = 0; i < m_arWaerme.GetSize(); ++i) {
        m_arWaerme.GetAt(i)->SetAufBauE(&m_AufBauE);
        component(*m_arWaerme.GetAt(i));
    }
    for (int i = 0; i < m_arVerb.GetSize(); ++i)
        component(*m_arVerb.GetAt(i));
    for (int i = 0; i < m_arSchorn.GetSize(); ++i)
        component(*m_arSchorn.GetAt(i));
    if (v >= 10)
        for (int i = 0; i < m_arAufRaumMF.GetSize(); ++i)
            component(*m_arAufRaumMF.GetAt(i));

    // 16. the one-room flag and the rooms of the heat generators
    if (v >= 49)
        SerializeInt(ar, m_bEinRaum);
    else
        m_bEinRaum = m_arAufRaumMF.GetSize() > 0 ? m_arAufRaumMF.GetAt(0)->m_nEinRaum : 0;
    if (m_bMehrfach)
        LinkWrzToAufRaum();

    // 17.-19.
    component(m_NebenLuft);
    component(m_SKopf);
    m_HosenSt.Serialize(ar);

    // 20. the room-air network: a network never checked does not replace the built one
    if (v >= 23) {
        if (load) {
            CLuftVerbund gelesen;
            gelesen.Serialize(ar);
            if (gelesen.GetOwnerStatus() != 0) {
                m_LuftVerbund.CopyFrom(gelesen);
                m_LuftVerbund.SetOwnerStatus(gelesen.GetOwnerStatus());
            }
        } else {
            m_LuftVerbund.Serialize(ar);
        }
    }
    // 21.-24.
    if (v >= 24)
        m_Sauger.Serialize(ar);
    if (v >= 30)
        component(m_WTauscher);
    if (v >= 35)
        component(m_AbgasAbluft);
    if (v >= 45)
        m_OberflTemp.Serialize(ar);
}

// Fields 25-30: the flags and settings later versions added at the end.
void COrvalinDoc::SerializeLateSettings(CArchive &ar, int v) {
    const bool load = ar.IsLoading();
    // 25. the norm flag is 1 whatever the file holds
    if (v >= 50)
        SerializeInt(ar, m_nEN13384);
    m_nEN13384 = 1;

    // 26. components checked under older rules are checked again
    if (load && v < 53) {
        MarkChecked(m_arSchorn);
        MarkChecked(m_arVerb);
        MarkChecked(m_arWaerme);
    }

    // 27.-30.
    if (v >= 81)
        SerializeInt(ar, m_nSchichten);
    else
        m_nSchichten = theApp.GetProfileInt("WDW", "Schichten", 1);
    if (v >= 94)
        SerializeInt(ar, m_nWert82);
    if (v >= 99)
        SerializeInt(ar, m_nStartIndex);
    else
        m_nStartIndex = 0;
    if (v >= 103)
        SerializeInt(ar, m_nWert87);
}

void COrvalinDoc::Serialize(CArchive &ar) {
    const bool load = ar.IsLoading();
    CKopieGuard kopie(*this);
    CScope scope(*this);

    if (load) {
        // the open pages close without taking their values over
        ClosePagesOfViews(0, -4);
        m_UndoBuffer.Clear();
        // a shadow of its own for the project read, nothing of the one held before
        m_pSchatten = std::make_unique<COrvalinDoc>();
        m_bSchattenGefuellt = false;
        // The connecting pieces of a shared chimney are built from the start index, which the
        // file holds only after its arrays: they are built as in a new document, so what a
        // read gives never depends on the project the document held before.
        m_nStartIndex = theApp.GetProfileInt("VERB", "StartIndex", 0);
    }

    // 1. the file version: it belongs to this archive
    int v = CArchive::kCurrentVersion;
    SerializeInt(ar, v);
    if (load && (v < kMinVersion || v > CArchive::kCurrentVersion))
        ar.ThrowError(CArchiveException::badSchema, "file version");
    ar.SetDateiVersion(v);
    g_nFileVersion = v;
    CDateiVersionScope version(v);

    SerializeModes(ar, v);

    // 7. the make-up, then the fuels of its kind of appliance
    m_AufBauE.Serialize(ar);
    if (load)
        LoadFuelTableFor(m_AufBauE);

    // 8. the calculated flag; an old file's results are not trusted
    int berechnetGelesen = m_bBerechnet;
    SerializeInt(ar, berechnetGelesen);
    if (load) {
        m_bBerechnet = v < CArchive::kCurrentVersion ? 0 : (berechnetGelesen != 0 ? 1 : 0);
        CheckMakeUpCounts(ar, m_AufBauE, m_bMehrfach != 0);
        if (m_bMehrfach)
            BuildMultiStructure();
        else
            BuildSingleStructure();
        CheckElementRoom(ar, *this);
        // The rebuild starts the room-air network anew too: a file without a checked network
        // must not keep the one of the project read before.
        m_LuftVerbund.CopyFrom(CLuftVerbund());
        m_LuftVerbund.SetOwnerStatus(0);
    }

    SerializeComponents(ar, v);
    // The file keeps the case indices of the operating states only in the chimney head; the
    // internal values, the pressure ratios and the surface temperature read the document's.
    if (load)
        std::copy(std::begin(m_SKopf.m_MFFall), std::end(m_SKopf.m_MFFall), std::begin(m_MFFall));

    SerializeLateSettings(ar, v);

    // a make-up that does not fit the records leaves bytes over (or runs out): refused
    if (load && ar.GetRemaining() != 0)
        ar.ThrowError(CArchiveException::badLength, "data after the project record");

    // Warm zones that do not follow the rooms as the file has them (an earlier build left the
    // warm rest of another kind of room) are derived anew by the next calculation: results the
    // file holds from them are not this project's. The file's values stay as read.
    if (load)
        HoldTypedWarmZonesOfFile();
    if (load && m_bBerechnet && !WarmZonesFollowTheRooms())
        m_bBerechnet = 0;

    // A file that holds a number that is no finite one (damaged or hand-made) is not taken as
    // calculated: a calculation stores none, in its results, in the values each run sets anew
    // or in the appliances' curves, so no calculation gave what the file holds for its input.
    // Nothing stored is shown or printed beside a verdict; the next calculation sets the results
    // anew, or names a value of the input. The file stays as it is.
    m_NotCalculatedCause = NotCalculatedCause::File;
    // Its installation room's kind gives P_L, and the room took it on reading: results the file
    // holds from another value (an earlier build left P_L 0 there) are not this project's, and
    // are shown as they are until the next calculation.
    if (load && m_bBerechnet && m_AufRaum.ReadOtherDraught() && ReadsInstallationRoom())
        m_bBerechnet = 0;
    if (load && m_bBerechnet) {
        const bool input = InputsHoldNoNumber();
        // a value the program sets by its rule where the calculation takes it: the next one
        // sets it anew, and the results the file holds may stem from another
        const bool program = !input && !ProgramNoNumberText().IsEmpty();
        if (input || program || (ReadsNoNumberThatCounts(ar) && !NoNumbersTakeNothing())) {
            m_bBerechnet = 0;
            m_NotCalculatedCause = input     ? NotCalculatedCause::InputNoNumber
                                   : program ? NotCalculatedCause::ProgramNoNumber
                                             : NotCalculatedCause::StoredNoNumber;
        }
    }

    g_bFirstLoadAttempt = 1;
    if (!load || s_bPrintMode)
        return;

    // after a read: the shadow takes the project, an old calculated file is checked again
    m_pSchatten->CopyDocument(*this);
    m_bSchattenGefuellt = true;
    if (berechnetGelesen != 0 && v < CArchive::kCurrentVersion) {
        CheckAndMark(m_arWaerme);
        CheckAndMark(m_arVerb);
        CheckAndMark(m_arSchorn);
        PostToView(ID_BERECHNUNG);
    }
}

std::vector<COrvalinDoc::SInputRecord> COrvalinDoc::InputRecords() {
    CScope scope(*this);
    const bool multi = m_bMehrfach != 0;
    std::vector<SInputRecord> records;
    auto add = [&records](auto &c, bool read, std::vector<CVRQBase *> owners) {
        records.push_back({&c, &c, read, read ? std::move(owners) : std::vector<CVRQBase *>{}});
    };
    // the basic data, read within the make-up's record: the check looks at them in every
    // project (InputsHoldNoNumber names them first, under their page's title)
    add(m_AufBauE.GetGrunddaten(), true, {});
    // the project data's numbers are the heights of its places: its page proposes one to the
    // basic data, the calculation and the printout take none
    add(m_Projekt, false, {});
    // the rooms of a shared chimney, or the installation room where the project has one
    const bool room = ReadsInstallationRoom();
    const bool rooms = multi && !m_AufBauE.IsRoomSealed() && !m_bEinRaum;
    add(m_AufRaum, room, {&m_AufRaum});
    // its duct only where the air comes through one (the room's owner names its values)
    add(m_AufRaum.m_VerbLuft, room && m_AufRaum.m_ZuluftArt.GetValue() == ZULUFT_VERBLUFT, {});
    for (const auto &r : m_arAufRaumMF)
        add(*r, rooms, {r.get()});
    for (const auto &w : m_arWaerme)
        add(*w, true, {w.get()});
    for (const auto &v : m_arVerb)
        add(*v, true, {v.get()});
    for (const auto &s : m_arSchorn)
        add(*s, true, {s.get()});
    // the head holds the results and the outlet; its insulation where it counts
    std::vector<CVRQBase *> head{&m_SKopf.m_Muendung};
    if (IsHeadInsulationCounted())
        head.push_back(&m_SKopf);
    add(m_SKopf, true, head);
    add(m_NebenLuft, !multi && m_AufBauE.m_Nebenluft.GetValue() != 0, {&m_NebenLuft});
    add(m_WTauscher, m_AufBauE.m_WTauscher.GetValue() != 0, {&m_WTauscher});
    add(m_AbgasAbluft, !multi && m_AufBauE.m_AbgasAbluft.GetValue() != 0, {&m_AbgasAbluft});
    return records;
}

bool COrvalinDoc::ReadsInstallationRoom() const {
    const bool multi = m_bMehrfach != 0;
    const bool rooms = multi && !m_AufBauE.IsRoomSealed() && !m_bEinRaum;
    return !rooms && m_AufBauE.UsesInstallationRoom(multi);
}

namespace {

// The messages of the values at fault, each on a line of its own under the component's name (a
// room of a shared chimney names itself in some).
CString NamedLines(CString messages, const CString &element) {
    CString text;
    messages.Replace("\t\t\t", " ");
    messages.Replace("\r\n", "\n");
    int from = 0;
    while (from < messages.GetLength()) {
        int end = messages.Find('\n', from);
        if (end < 0)
            end = messages.GetLength();
        const CString line = messages.Mid(from, end - from);
        if (!line.IsEmpty())
            text += (line.Find(element) == 0 ? line : element + " - " + line) + "\n";
        from = end + 1;
    }
    return text;
}

// The basic data as the next calculation takes them: what the program set by its rule that is
// no number takes its proposal anew, so that what is left is for the user to mend.
struct CRenewedBasics {
    explicit CRenewedBasics(CGrunddaten &basics) {
        renewed.CopyFrom(basics);
        renewed.RenewProgramValues();
    }
    CGrunddaten renewed;
};

} // namespace

bool COrvalinDoc::InputsHoldNoNumber() {
    CScope scope(*this);
    // the components the input check looks at, as the project stands
    CRenewedBasics basics(m_AufBauE.GetGrunddaten());
    std::vector<CVRQBase *> inputs{&basics.renewed};
    for (const SInputRecord &r : InputRecords())
        inputs.insert(inputs.end(), r.owners.begin(), r.owners.end());
    return std::any_of(inputs.begin(), inputs.end(), [](CVRQBase *c) { return c->HoldsNoNumber(); });
}

CString COrvalinDoc::InputsNoNumberText() {
    CScope scope(*this);
    CString text;
    // each value on a line of its own, under the component's name (a room of a shared chimney
    // names itself in some)
    auto add = [&text](CVRQBase &owner, const CString &element) {
        text += NamedLines(owner.NoNumberMessages(), element);
    };
    CRenewedBasics basics(m_AufBauE.GetGrunddaten());
    add(basics.renewed, LoadStringId(10095));
    for (const SInputRecord &r : InputRecords())
        for (CVRQBase *owner : r.owners) {
            CString element;
            if (auto *room = dynamic_cast<CAufRaum_MF *>(r.self))
                element = room->RoomName();
            else if (auto *component = dynamic_cast<CModul *>(r.self))
                component->GetBezeichnung(element);
            else
                element = LoadStringId(10404);
            add(*owner, element);
        }
    return text;
}

CString COrvalinDoc::ProgramNoNumberText() {
    CScope scope(*this);
    return NamedLines(m_AufBauE.GetGrunddaten().ProgramNoNumberMessages(), LoadStringId(10095));
}

namespace {

// The printed proof and its report, a text a row (place number, texts, values and unit; name
// and value of each report variable).
std::vector<CString> PrintedProof(COrvalinDoc &doc) {
    const COrvalinDoc::CScope scope(doc);
    std::vector<CString> rows;
    CAusgabeListe lines;
    doc.BuildPrintLines(lines, 1);
    for (int i = 0; i < lines.GetSize(); ++i) {
        const CAusgabeZeile &z = *lines[i];
        rows.push_back(z.m_LineNummer + "|" + z.m_Bezeichnung + "|" + z.m_Wert1 + "|" + z.m_Wert2 + "|" +
                       z.m_Wert3 + "|" + z.m_Wert4 + "|" + z.m_Wert5 + "|" + z.m_Einheit);
    }
    for (const auto &[name, value] : doc.SKopf().ListReportVariables())
        rows.push_back(name + "=" + value);
    return rows;
}

// The hooks in force while a copy is calculated to judge a file: nothing is shown or asked.
class CQuietUi {
public:
    CQuietUi() : m_previous(Ui()) { SetUiHooks(&m_quiet); }
    ~CQuietUi() { SetUiHooks(&m_previous); }
    CQuietUi(const CQuietUi &) = delete;
    CQuietUi &operator=(const CQuietUi &) = delete;

private:
    IUiHooks &m_previous;
    CSilentUiHooks m_quiet{nullptr};
};

COrvalinDoc::QuietCalculation g_QuietCalculation = nullptr;

} // namespace

void COrvalinDoc::SetQuietCalculation(QuietCalculation handler) {
    g_QuietCalculation = handler;
}

void COrvalinDoc::BuildPrintLines(CAusgabeListe &lines, int detail) {
    CScope scope(*this);
    int counter = 0;
    if (m_bMehrfach)
        m_SKopf.PrintFields(counter, 0, lines);
    m_SKopf.PrintTree(counter, 0, lines);
    m_SKopf.m_Muendung.AddOutputLines(lines, counter);
    if (!m_bMehrfach || m_bEinRaum)
        m_AufRaum.AddOutputLines(counter, 0, lines);
    m_AufBauE.GetGrunddaten().AddOutputLines(&counter, 0, lines);
    if (detail == 1) {
        if (m_bMehrfach)
            BuildInternalValuesTable(lines, counter);
        else
            m_SKopf.AddResultLinesTree(lines, counter);
    }
}

bool COrvalinDoc::NoNumbersTakeNothing() {
    if (!g_QuietCalculation)
        return false;
    CScope scope(*this);
    const std::vector<CString> proof = PrintedProof(*this);
    if (std::any_of(proof.begin(), proof.end(), ShowsNoNumber))
        return false;
    COrvalinDoc copy;
    copy.CopyForRun(*this);
    // the proof as the copy holds it (a copy lays some values out by its own attributes)
    const std::vector<CString> held = PrintedProof(copy);
    bool calculated = false;
    const int stored = NoNumbersStored();
    int after = 0;
    {
        // nothing of the copy's run is shown or kept
        const CCopyRunScope run;
        const CQuietUi quiet;
        CScope copyScope(copy);
        copy.SetBerechnet(false);
        copy.RederiveBeforeCalculation();
        try {
            calculated = g_QuietCalculation(copy, *this);
        } catch (...) {
            calculated = false;
        }
        after = copy.NoNumbersStored();
    }
    // each still stands after the run: one it set anew, or that the copy did not take along (a
    // result of a run), was one of its own, and the file's results are not trusted (the next
    // calculation sets it)
    return calculated && after == stored && PrintedProof(copy) == held;
}

int COrvalinDoc::NoNumbersStored() {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    Serialize(ar);
    return ar.NoNumbersWritten();
}

bool COrvalinDoc::ReadsNoNumberThatCounts(const CArchive &ar) {
    // of a file that holds more than are noted, not every one can be judged
    if (ar.NoNumbersRead() > static_cast<int>(ar.NoNumbers().size()))
        return true;
    if (ar.NoNumbers().empty())
        return false;
    CScope scope(*this);
    const std::vector<SInputRecord> records = InputRecords();
    // what each component read leaves aside, its parts included (a part's own rule may not hold
    // where the component shows more of it); a value the check looks at that is no number keeps
    // the file from opening calculated anyway (InputsHoldNoNumber)
    std::vector<const CWerte *> idle;
    for (const SInputRecord &r : records)
        if (r.read) {
            const std::vector<CWerte *> aside = r.self->IdleNumbers();
            idle.insert(idle.end(), aside.begin(), aside.end());
        }
    for (const CArchive::SNoNumber &n : ar.NoNumbers()) {
        // the record the number was read in (a duct's apart from its room's)
        const auto record = std::find_if(records.begin(), records.end(),
                                         [&](const SInputRecord &r) { return r.record == n.record; });
        if (record == records.end())
            return true; // results, settings, curves: no record of the input
        if (!record->read)
            continue;
        // a value its owner leaves aside; never a plain number (the run's results)
        if (n.value && std::any_of(idle.begin(), idle.end(),
                                   [&n](const CWerte *w) { return static_cast<const void *>(w) == n.value; }))
            continue;
        return true;
    }
    return false;
}

COrvalinDoc &COrvalinDoc::CopyDocument(COrvalinDoc &source) {
    if (&source == this)
        return *this;
    m_bMehrfach = source.m_bMehrfach;
    m_nKondensation = source.m_nKondensation;
    m_nWmin = source.m_nWmin;
    m_nGaskonstante = source.m_nGaskonstante;
    m_nSchichten = source.m_nSchichten;
    m_AufBauE.CopyFrom(source.m_AufBauE);
    m_AufBauE.GetGrunddaten().CopyAirState(source.m_AufBauE.GetGrunddaten());
    m_bBerechnet = source.m_bBerechnet;
    {
        CKopieGuard kopie(*this);
        CScope scope(*this);
        if (m_bMehrfach)
            BuildMultiStructure();
        else
            BuildSingleStructure();
    }
    m_AufRaum.CopyFrom(source.m_AufRaum);
    // the rebuild from the same make-up gives the same counts; a source that does not match
    // its own make-up is refused rather than read past its end
    if (source.m_arWaerme.GetSize() < m_arWaerme.GetSize() ||
        source.m_arVerb.GetSize() < m_arVerb.GetSize() ||
        source.m_arSchorn.GetSize() < m_arSchorn.GetSize() ||
        source.m_arAufRaumMF.GetSize() < m_arAufRaumMF.GetSize())
        throw CException("the project copy does not match its make-up");
    for (int i = 0; i < m_arWaerme.GetSize(); ++i)
        m_arWaerme.GetAt(i)->CopyFrom(*source.m_arWaerme.GetAt(i));
    for (int i = 0; i < m_arVerb.GetSize(); ++i)
        m_arVerb.GetAt(i)->CopyFrom(*source.m_arVerb.GetAt(i));
    for (int i = 0; i < m_arSchorn.GetSize(); ++i)
        m_arSchorn.GetAt(i)->CopyFrom(*source.m_arSchorn.GetAt(i));
    for (int i = 0; i < m_arAufRaumMF.GetSize(); ++i)
        m_arAufRaumMF.GetAt(i)->CopyFrom(*source.m_arAufRaumMF.GetAt(i));
    if (m_bMehrfach)
        LinkWrzToAufRaum();
    m_NebenLuft.CopyFrom(source.m_NebenLuft);
    m_AbgasAbluft.CopyFrom(source.m_AbgasAbluft);
    m_SKopf.CopyFrom(source.m_SKopf);
    // the case indices of the operating states belong to the results copied with the
    // components: an undone calculation's records are read by its own indices
    std::copy(std::begin(source.m_MFFall), std::end(source.m_MFFall), std::begin(m_MFFall));
    m_HosenSt.CopyFrom(source.m_HosenSt);
    if (source.m_LuftVerbund.GetOwnerStatus() != 0) {
        m_LuftVerbund.CopyFrom(source.m_LuftVerbund);
        m_LuftVerbund.SetOwnerStatus(source.m_LuftVerbund.GetOwnerStatus());
    }
    m_Sauger.CopyFrom(source.m_Sauger);
    m_WTauscher.CopyFrom(source.m_WTauscher);
    m_OberflTemp.CopyFrom(source.m_OberflTemp);
    LinkCopiedComponents();
    return *this;
}

void COrvalinDoc::CopyForRun(COrvalinDoc &source) {
    CopyDocument(source);
    m_nTuev = source.m_nTuev;
    m_nGrenzen = source.m_nGrenzen;
}

void COrvalinDoc::LinkCopiedComponents() {
    // The components' copies brought the source's links along: a copy's head, secondary-air
    // device, exhaust-air opening, appliances, pieces, sections and their run records read the
    // copy's own make-up, installation room and basic data, so that a run of the copy neither
    // reads nor changes the project it was copied from.
    m_SKopf.m_pAufBauE = &m_AufBauE;
    m_SKopf.m_pAufRaum = &m_AufRaum;
    m_NebenLuft.SetAufBauE(&m_AufBauE);
    m_NebenLuft.SetAufRaum(&m_AufRaum);
    m_AbgasAbluft.SetAufBauE(&m_AufBauE);
    m_AbgasAbluft.SetAufRaum(&m_AufRaum);
    CGrunddaten *basis = &m_AufBauE.GetGrunddaten();
    auto records = [basis](const CTypedObArray<CRechnen> &list) {
        for (const auto &rec : list)
            if (rec)
                rec->SetGrunddaten(basis);
    };
    for (const auto &w : m_arWaerme) {
        w->SetAufBauE(&m_AufBauE);
        records(w->m_Faelle[0]);
        records(w->m_Faelle[1]);
    }
    auto pipe = [&](CRohr &r) {
        r.m_pAufBauE = &m_AufBauE;
        for (int i = 0; i < r.GetRechnenCount(); ++i) {
            if (CRechnen *v = r.GetRechnenV(i))
                v->SetGrunddaten(basis);
            if (CRechnen *s = r.GetRechnenS(i))
                s->SetGrunddaten(basis);
        }
    };
    for (const auto &v : m_arVerb)
        pipe(*v);
    for (const auto &s : m_arSchorn)
        pipe(*s);
    m_WTauscher.m_pAufBauE = &m_AufBauE;
    m_HosenSt.SetAufBauE(&m_AufBauE);
}
