// The structure of the installation: the entry points of the structure builders
// (CStructureBuilder does the work), the merging of two sections and the project tree.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <vector>

#include "appliances/CAufRaum.h"
#include "appliances/CAufRaum_MF.h"
#include "appliances/CWaerme.h"
#include "components/CSchorn.h"
#include "components/CVerb.h"
#include "document/COrvalinDoc.h"
#include "document/CStructureBuilder.h"
#include "model/CGrunddaten.h"
#include "model/ModelPages.h"
#include "platform/mfc/Exceptions.h"
#include "platform/ui/UiHooks.h"
#include "resources/StringTable.h"
#include "settings/DocQuery.h"

namespace {

IDocumentDialogs *g_pDialogs = nullptr;

long ItemData(const void *p) {
    return static_cast<long>(reinterpret_cast<intptr_t>(p));
}

} // namespace

IDocumentDialogs *DocumentDialogs() {
    return g_pDialogs;
}

void SetDocumentDialogs(IDocumentDialogs *dialogs) {
    g_pDialogs = dialogs;
}

// ---------------------------------------------------------------- structure (CStructureBuilder)

void COrvalinDoc::BuildSingleStructure() {
    auto scope = Scoped();
    CStructureBuilder(*this).BuildSingle();
    m_bStrukturMehrfach = false;
    ForgetTripUnlessKept();
}

void COrvalinDoc::BuildMultiStructure() {
    auto scope = Scoped();
    CStructureBuilder(*this).BuildMulti();
    m_bStrukturMehrfach = true;
    ForgetTripUnlessKept();
}

void COrvalinDoc::RebuildStructure(bool multi) {
    m_Trip.keep = true;
    struct Reset {
        bool &keep;
        ~Reset() { keep = false; }
    } reset{m_Trip.keep};
    if (multi)
        BuildMultiStructure();
    else
        BuildSingleStructure();
}

void COrvalinDoc::ForgetTripUnlessKept() {
    // a project read or taken over has components of its own at the places the trip knows;
    // one built anew for a changed make-up keeps them where their marks show them
    if (m_Trip.keep)
        return;
    m_Trip.parts.clear();
    m_Trip.rooms.clear();
    m_Trip.returning.clear();
    m_Trip.roomDraughtTaken = false;
    // and no warm zone an earlier room took in comes back to them
    for (const auto &v : m_arVerb)
        v->m_MergedWarm = {};
    for (const auto &s : m_arSchorn)
        s->m_MergedWarm = {};
}

// The single builder keeps its elements by index, the multiple one carries them over by
// position pair: at a switch the elements are given the places the other builder looks at.
// The single project's appliance is the lowest occupancy's first, its connecting pieces are
// that occupancy's (both count from the appliance up as (1, n)), its lowest chimney section
// is the one above that occupancy's junction and the sections above it are the top sections.

namespace {

// The single project's connecting pieces on its first appliance's way, from the appliance to
// the chimney: beside further appliances its own piece and the common ones (the pieces
// between serve the further appliances), else every piece.
std::vector<int> FirstApplianceVerb(int anzWrz, int pieces) {
    std::vector<int> way;
    const int further = std::max(0, anzWrz);
    if (further > 0)
        way.push_back(0);
    for (int i = 2 * further; i < pieces; ++i)
        way.push_back(i);
    return way;
}

// Texts of the question before a shared chimney drops what it cannot hold.
enum : unsigned {
    kMsgTooManySections = 29320,
    kMsgFurtherPieces = 29321,
    kMsgFurtherAppliances = 29322,
    kMsgDropOrStay = 29323,
    kMsgTooManyInShaft = 29324,
};

// A chimney partly in a shaft has a section below the shaft beside those its count gives.
bool PartlyInShaft(const CAufBauE &a) {
    return a.HasConfigFlag(0x200);
}

// The single project's chimney sections above the lowest one, its attachment left out.
int SingleSectionsAbove(const CTypedObArray<CSchorn> &schorn, const CAufBauE &a) {
    return std::max(0, schorn.GetSize() - 1 - (a.m_Aufsatz.GetValue() != 0 ? 1 : 0));
}

// The occupancies of a shared chimney as its sections stand (the occupancy table has already
// told the make-up of the way back): the sections above them, as many as its make-up counts,
// follow the occupancies' own.
int SharedOccupancies(const CTypedObArray<CSchorn> &schorn, const CAufBauE &a) {
    int highest = 0;
    for (const auto &s : schorn)
        highest = std::max(highest, s->GetId1());
    return std::max(1, highest - a.m_AbsSchorn.GetValue() - (a.m_Aufsatz.GetValue() != 0 ? 1 : 0));
}

// The place a trip gives a shared chimney's section: 0 the lowest occupancy's, k the k-th
// section above the occupancies; -1 for a section of another occupancy or below them.
int CarriedSectionPlace(int id1, int occupancies) {
    if (id1 == 1)
        return 0;
    return id1 > occupancies ? id1 - occupancies : -1;
}

// The marks the switches give the pieces and sections they carry: never the same twice in a
// run of the program, so that no copy of another project's pieces takes one of them.
unsigned NewTripMark() {
    static std::atomic<unsigned> last{0};
    return ++last;
}

// The warm zone of a piece or section as the structure it leaves has it; the piece is marked
// anew for the way back.
template <class Carried> Carried NoteWarmZone(CRohr &r, typename Carried::Part part, int place) {
    Carried c;
    c.part = part;
    c.place = place;
    r.m_TripMark = NewTripMark();
    c.mark = r.m_TripMark;
    c.warmEntered = r.m_AnteilWarm.GetState() == WS_EINGABE;
    c.warmRest = c.warmEntered && !DocQuery::RoomVentilated(r.GetId1());
    c.warmShare = r.m_AnteilWarm.GetValue();
    c.warmLength = r.m_LWarm.GetValue();
    c.length = r.m_L.GetValue();
    return c;
}

// The warm zone the user entered, back in the structure he entered it in, where the other
// structure's room left it to the program (typed anew there, it is his newer entry). A length
// changed since takes the share along as a typed length does (the share the length, where the
// zones are entered as lengths); a warm zone that does not fit beside the cold and outdoor
// zones (entered since, or a hand-made file's) stays the program's. The shares are compared as
// the limit check compares them, at six decimals: a share that fills the rest exactly fits.
// The rule of the room the section now stands beside then gives the rest
// (RederiveAfterOccupancySwitch).
template <class Carried> void TakeBackWarmZone(CRohr &r, const Carried &c) {
    if (!c.warmEntered || r.m_AnteilWarm.GetState() == WS_EINGABE)
        return;
    double share = c.warmShare, length = c.warmLength;
    const double L = r.m_L.GetValue();
    if (L != c.length) {
        if (!r.m_LaengenEingabe)
            length = share * L / 100.0;
        else if (L != 0.0)
            share = length * 100.0 / L;
    }
    if (CWerte::SixDecimals(r.m_AnteilKalt.GetValue() + r.m_AnteilFrei.GetValue() + share) > 100.0)
        return;
    r.m_AnteilWarm.SetValue(share);
    r.m_LWarm.SetValue(length);
    r.m_AnteilWarm.SetState(WS_EINGABE);
    r.m_LWarm.SetState(WS_EINGABE);
}

// The entry of carried for an appliance or a piece (second position number place in the
// lowest occupancy) or a section (its place), null when the trip did not carry it.
template <class Carried>
const Carried *FindCarried(const std::vector<Carried> &carried, typename Carried::Part part, int place) {
    for (const Carried &c : carried)
        if (c.part == part && c.place == place)
            return &c;
    return nullptr;
}

// A piece or section standing at a place a trip knows, with what the trip carried for it:
// the entry with its mark, null for a piece the trip did not carry (one a build put there).
template <class Carried> struct SAtPlace {
    CRohr *rohr = nullptr;
    typename Carried::Part part{};
    int place = 0;
    const Carried *carried = nullptr;
};

// The pieces of the lowest occupancy and the sections at the trip's places as the structure
// stands, each found by its mark in carried: at its own place first, else where a build moved
// it (one entry for one piece only, though a copy may carry the mark too).
template <class Carried>
std::vector<SAtPlace<Carried>> AtCarriedPlaces(const CTypedObArray<CVerb> &verb,
                                               const CTypedObArray<CSchorn> &schorn, int occupancies,
                                               const std::vector<Carried> &carried) {
    using Part = typename Carried::Part;
    std::vector<SAtPlace<Carried>> at;
    for (const auto &s : schorn)
        if (const int place = CarriedSectionPlace(s->GetId1(), occupancies); place >= 0)
            at.push_back({s.get(), Part::Section, place, nullptr});
    for (const auto &v : verb)
        if (v->GetId1() == 1)
            at.push_back({v.get(), Part::Piece, v->GetId2(), nullptr});
    std::vector<const Carried *> taken;
    for (const bool ownPlace : {true, false})
        for (SAtPlace<Carried> &a : at)
            for (const Carried &c : carried)
                if (!a.carried && a.rohr->m_TripMark != 0 && c.part == a.part &&
                    c.mark == a.rohr->m_TripMark && (c.place == a.place) == ownPlace &&
                    std::find(taken.begin(), taken.end(), &c) == taken.end()) {
                    a.carried = &c;
                    taken.push_back(&c);
                }
    return at;
}

// The warm zone beside a room that is not ventilated is the rest, which nobody types (its
// field is read-only there): the program's, though an earlier build stored it as entered. The
// structure the pieces leave has noted it as it stood; in the structure they go to it is the
// program's, so that the rule of their new room sets it.
template <class Carried> void WarmRestsAreTheProgramS(const std::vector<SAtPlace<Carried>> &at) {
    for (const SAtPlace<Carried> &a : at)
        if (a.rohr->m_AnteilWarm.GetState() == WS_EINGABE && !DocQuery::RoomVentilated(a.rohr->GetId1()))
            a.rohr->MarkWarmZoneSet();
}

// The warm zones the trip carried back: each the user typed goes back to its piece where the
// piece stands at a place of the trip (TakeBackWarmZone); one whose piece a build replaced or
// removed stays with it. Each is looked at once the switch ends, on its piece or on the one
// now standing at its place (the pieces are already marked anew). A rest beside a room that is
// not ventilated, stored as entered, goes back as it was and is nobody's typing to name. A
// warm zone the program held before the trip and the user did not type on the way is the
// program's again, set by its room's rule without a word.
template <class Carried, class Returning>
void GiveBackWarmZones(const std::vector<SAtPlace<Carried>> &at, const std::vector<Carried> &carried,
                       std::vector<Returning> &returning) {
    returning.clear();
    auto look = [&](const CRohr &r, const Carried &c) {
        Returning e;
        e.mark = r.m_TripMark;
        e.warmShare = c.warmShare;
        e.warmLength = c.warmLength;
        e.programSet = r.m_AnteilWarm.GetState() != WS_EINGABE;
        returning.push_back(e);
    };
    for (const SAtPlace<Carried> &a : at) {
        if (!a.carried)
            continue;
        if (a.carried->warmEntered) {
            if (!a.carried->warmRest)
                look(*a.rohr, *a.carried);
            // the trip gives back (or names) the warm zone the other structure's room took in
            a.rohr->m_MergedWarm = {};
            TakeBackWarmZone(*a.rohr, *a.carried);
        } else if (a.rohr->m_AnteilWarm.GetState() != WS_EINGABE && !a.rohr->m_IstAufsatz &&
                   a.rohr->GetOwnerStatus() != VRQ_UNGEPRUEFT) {
            Returning e;
            e.mark = a.rohr->m_TripMark;
            e.byRule = true;
            e.quiet = true;
            returning.push_back(e);
        }
    }
    for (const Carried &c : carried) {
        if (!c.warmEntered || c.warmRest || c.part == Carried::Part::Appliance ||
            std::any_of(at.begin(), at.end(), [&](const SAtPlace<Carried> &a) { return a.carried == &c; }))
            continue;
        for (const SAtPlace<Carried> &a : at)
            if (!a.carried && a.part == c.part && a.place == c.place) {
                look(*a.rohr, c);
                break;
            }
    }
}

// A warm zone as its page shows it, with its unit (a box breaks no line between them), and
// "*" where the program set it.
CString WarmZoneText(const CWDouble &field, double value, bool program) {
    CWDouble shown(field);
    shown.SetValue(value);
    shown.SetState(WS_EINGABE);
    CString text = shown.GetText() + "\u00A0" + shown.GetUnitText();
    if (program)
        text += "*";
    return text;
}

// Texts of the box that names the warm zones a switch does not give back as typed.
enum : unsigned {
    kMsgWarmByRule = 29360,
    kMsgWarmTypeAgain = 29361,
    kMsgWarmNotBack = 29362,
    kMsgWarmByRuleLine = 29363,
    kMsgWarmNotBackLine = 29364,
};

} // namespace

void COrvalinDoc::PlaceSingleInMulti(const CAufBauE &neu) {
    if (m_bStrukturMehrfach)
        return;
    using Part = SCarried::Part;
    std::vector<SCarried> back;
    for (int k = 0; k < m_arWaerme.GetSize(); ++k) {
        CWaerme &w = *m_arWaerme.GetAt(k);
        w.SetId(1, k + 1);
        // a shared chimney gives its appliances the number of their room
        SCarried c;
        c.part = Part::Appliance;
        c.place = k + 1;
        c.roomNumber = w.m_Gruppe.GetValue();
        back.push_back(c);
    }
    // the first appliance's sections count from it up as (1, n); the pieces of further
    // appliances have no place in a shared chimney
    const std::vector<int> way = FirstApplianceVerb(m_AufBauE.m_AnzWrz.GetValue(), m_arVerb.GetSize());
    for (int i = 0; i < m_arVerb.GetSize(); ++i)
        m_arVerb.GetAt(i)->SetId(0, 0);
    for (size_t r = 0; r < way.size(); ++r)
        m_arVerb.GetAt(way[r])->SetId(1, static_cast<int>(r) + 1);
    // the lowest chimney section is the lowest occupancy's, those above it are the top
    // sections; those the shared chimney's count does not hold go (the user agreed), the
    // attachment stays above the others
    const int occupancies = neu.m_AnzBelegungen.GetValue();
    const int above = SingleSectionsAbove(m_arSchorn, m_AufBauE);
    const int held =
        PartlyInShaft(m_AufBauE) ? std::min(above, static_cast<int>(neu.m_AbsSchorn.GetValue())) : above;
    for (int i = 0; i < m_arSchorn.GetSize(); ++i) {
        CSchorn &s = *m_arSchorn.GetAt(i);
        int id = occupancies + i;
        if (i == 0)
            id = 1;
        else if (i > above)
            id = occupancies + held + 1;
        else if (i > held)
            id = -1;
        s.SetId(id, 0);
    }
    // a trip from a shared chimney comes back: what it carried for the pieces and sections
    // still carrying their marks (a build for a changed make-up may have replaced or moved
    // some); the pieces are then marked anew for the way back
    const std::vector<SAtPlace<SCarried>> at =
        AtCarriedPlaces(m_arVerb, m_arSchorn, occupancies, m_Trip.parts);
    for (const SAtPlace<SCarried> &a : at) {
        SCarried c = NoteWarmZone<SCarried>(*a.rohr, a.part, a.place);
        // the shared chimney gives sections partly in a shaft kinds of its own
        if (a.part == Part::Section && PartlyInShaft(m_AufBauE)) {
            c.airKind = true;
            c.kind = a.rohr->m_Bauart;
            c.duct = a.rohr->GetVerbLuft() != nullptr;
        }
        back.push_back(c);
    }
    WarmRestsAreTheProgramS(at);
    // the warm zones entered there are the user's again, and the build gives the kind of its
    // lowest occupancy's rooms to the rooms of the same number
    GiveBackWarmZones(at, m_Trip.parts, m_Trip.returning);
    if (m_arAufRaumMF.IsEmpty())
        for (auto &room : m_Trip.rooms)
            m_arAufRaumMF.Add(std::move(room));
    m_Trip.rooms.clear();
    m_Trip.parts = std::move(back);
}

bool COrvalinDoc::CountSingleInMulti(CAufBauE &neu) {
    if (m_bStrukturMehrfach)
        return true;
    const int further = std::max(0, static_cast<int>(m_AufBauE.m_AnzWrz.GetValue()));
    const int sections = static_cast<int>(FirstApplianceVerb(further, m_arVerb.GetSize()).size());
    // the lowest occupancy's count as the occupancy table left it (it gives the single
    // project's, the user may have changed it)
    const int most = CAufBauE::kMaxVerbAbschnitteMF;
    const int held = neu.m_TabAbsVerb.Inside(0, 0) ? std::clamp(neu.m_TabAbsVerb.Get(0, 0), 1, most) : 1;
    const int appliances = m_arWaerme.GetSize(), places = neu.GetAnzahl(0);
    CString text;
    if (sections > held)
        text += CString::Formatted(LoadStringId(kMsgTooManySections).c_str(), sections, held, most,
                                   sections - held) +
                "\n";
    if (further > 0)
        text += CString::Formatted(LoadStringId(kMsgFurtherPieces).c_str(), further) + "\n";
    if (appliances > places)
        text += CString::Formatted(LoadStringId(kMsgFurtherAppliances).c_str(), places, appliances) + "\n";
    // a chimney partly in a shaft has one section more than its count says: the shared
    // chimney counts one top section more for it, as far as its count goes
    const bool shaft = PartlyInShaft(m_AufBauE);
    const int inShaft = SingleSectionsAbove(m_arSchorn, m_AufBauE);
    const int count = neu.m_AbsSchorn.GetValue();
    const int top = shaft && count < CAufBauE::kMaxAbsSchorn ? count + 1 : count;
    if (shaft && top < std::min(inShaft, count + 1))
        text +=
            CString::Formatted(LoadStringId(kMsgTooManyInShaft).c_str(), inShaft, top, inShaft - top) + "\n";
    if (!text.IsEmpty() &&
        AfxMessageBox(text + LoadStringId(kMsgDropOrStay), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    // the shared chimney is built with the count it keeps (a file may hold any)
    if (neu.m_TabAbsVerb.Inside(0, 0))
        neu.m_TabAbsVerb.At(0, 0).SetValue(held);
    neu.m_AbsSchorn.SetValue(static_cast<short>(top));
    // the single project a trip back gives has the one appliance whose piece was carried,
    // with the sections the shared chimney kept
    neu.m_AnzWrz.SetValue(0);
    if (sections > 0)
        neu.m_AbsVerb.SetValue(static_cast<short>(held - 1));
    return true;
}

void COrvalinDoc::CountMultiInSingle(const CAufBauE &alt, CAufBauE &edited) const {
    if (!m_bStrukturMehrfach)
        return;
    // partly in a shaft the single project adds the section below the shaft itself: its count
    // is one lower than the shared chimney's top sections (none at least)
    if (PartlyInShaft(edited))
        edited.m_AbsSchorn.SetValue(static_cast<short>(std::max(0, edited.m_AbsSchorn.GetValue() - 1)));
    // a single make-up without connecting piece stays without: the shared chimney gives
    // every appliance one
    if (edited.m_AbsVerb.GetValue() < 0 || !alt.m_TabAbsVerb.Inside(0, 0))
        return;
    edited.m_AbsVerb.SetValue(std::max(1, alt.m_TabAbsVerb.Get(0, 0)) - 1);
}

namespace {

// The elements of the lowest occupancy in the order of their second position number; the
// others go.
template <class T> void KeepLowestOccupancy(CTypedObArray<T> &array) {
    CTypedObArray<T> kept;
    for (int r = 1;; ++r) {
        int found = -1;
        for (int i = 0; i < array.GetSize() && found < 0; ++i)
            if (array.GetAt(i)->GetId1() == 1 && array.GetAt(i)->GetId2() == r)
                found = i;
        if (found < 0)
            break;
        kept.Add(array.Detach(found));
    }
    array = std::move(kept);
}

} // namespace

void COrvalinDoc::PlaceMultiInSingle(const CAufBauE &alt, const CAufBauE &edited) {
    if (!m_bStrukturMehrfach)
        return;
    using Part = SCarried::Part;
    const int occupancies = SharedOccupancies(m_arSchorn, alt);
    // what the trip carried for the pieces and sections still carrying their marks; then the
    // warm zones the user entered in the shared chimney, for the way back (marked anew)
    const std::vector<SAtPlace<SCarried>> at =
        AtCarriedPlaces(m_arVerb, m_arSchorn, occupancies, m_Trip.parts);
    // (the way to a shared chimney records at least its lowest section)
    const bool recorded = !m_Trip.parts.empty();
    std::vector<SCarried> back;
    for (const SAtPlace<SCarried> &a : at)
        back.push_back(NoteWarmZone<SCarried>(*a.rohr, a.part, a.place));
    WarmRestsAreTheProgramS(at);
    // what the shared chimney's structure alone changed, not the user, comes back: a carried
    // appliance's room number, and a carried section's air kind, without the combustion-air
    // duct only the shared chimney gave it; and the warm zones the user entered in the single
    // project are his again
    for (const auto &w : m_arWaerme)
        if (w->GetId1() == 1)
            if (const SCarried *c = FindCarried(m_Trip.parts, Part::Appliance, w->GetId2()))
                w->m_Gruppe.SetValue(c->roomNumber);
    for (const SAtPlace<SCarried> &a : at)
        if (a.carried && a.carried->airKind) {
            a.rohr->m_Bauart = a.carried->kind;
            if (!a.carried->duct)
                a.rohr->SetVerbLuft(nullptr);
        }
    if (recorded) {
        GiveBackWarmZones(at, m_Trip.parts, m_Trip.returning);
    } else {
        // a shared chimney no switch led to (a file): what the user typed in one occupancy
        // before is unknown, so each warm zone that is not his here (the program's, the rest
        // beside a room that is not ventilated among them) is set by the single project's room
        m_Trip.returning.clear();
        for (const SAtPlace<SCarried> &a : at) {
            const CRohr &r = *a.rohr;
            if (r.m_IstAufsatz || r.GetOwnerStatus() == VRQ_UNGEPRUEFT)
                continue;
            if (r.m_AnteilWarm.GetState() != WS_EINGABE) {
                SReturning e;
                e.mark = r.m_TripMark;
                e.byRule = true;
                m_Trip.returning.push_back(e);
            }
        }
    }
    CarryRoomDraughtToSingle();
    UnlinkChain();
    KeepLowestOccupancy(m_arWaerme);
    KeepLowestOccupancy(m_arVerb);

    // the top sections have the highest first ids; below them the lowest occupancy's section
    // has the lowest first id (the overflow section below it has 0)
    std::vector<std::unique_ptr<CSchorn>> sections;
    while (!m_arSchorn.IsEmpty())
        sections.push_back(m_arSchorn.Detach(0));
    std::stable_sort(sections.begin(), sections.end(),
                     [](const auto &a, const auto &b) { return a->GetId1() > b->GetId1(); });
    const bool aufsatz = alt.m_Aufsatz.GetValue() != 0;
    const int top =
        std::min(static_cast<int>(sections.size()), alt.m_AbsSchorn.GetValue() + (aufsatz ? 1 : 0));
    for (int i = static_cast<int>(sections.size()) - 1; i >= top; --i)
        if (sections[static_cast<size_t>(i)]->GetId1() >= 1) {
            m_arSchorn.Add(std::move(sections[static_cast<size_t>(i)]));
            break;
        }
    const int regular = aufsatz ? top - 1 : top;
    for (int i = top - 1; i >= top - regular; --i)
        m_arSchorn.Add(std::move(sections[static_cast<size_t>(i)]));
    if (aufsatz && top > 0) {
        // the single project may have more sections below its attachment than the shared
        // chimney had top sections (one in the shaft at least): the attachment stays the top
        const int below = 1 + edited.m_AbsSchorn.GetValue() + (PartlyInShaft(edited) ? 1 : 0);
        while (m_arSchorn.GetSize() < below)
            m_arSchorn.Add(std::make_unique<CSchorn>());
        m_arSchorn.Add(std::move(sections[0]));
    }
    m_Trip.parts = std::move(back);
    // the single project has no room records of its own: the kept appliance's go with the
    // trip, so that the way back finds the kind of room the user chose
    m_Trip.rooms.clear();
    for (const auto &r : m_arAufRaumMF)
        if (r->m_nBelegung == 1) {
            auto room = std::make_unique<CAufRaum_MF>();
            room->CopyFrom(*r);
            m_Trip.rooms.push_back(std::move(room));
        }
}

std::vector<CAufRaum_MF *> COrvalinDoc::RoomOfKeptAppliance() const {
    const auto kept = std::find_if(m_arAufRaumMF.begin(), m_arAufRaumMF.end(),
                                   [](const auto &r) { return r->m_nBelegung == 1 && r->m_nPosition == 1; });
    std::vector<CAufRaum_MF *> room;
    if (kept == m_arAufRaumMF.end())
        return room;
    room.push_back(kept->get());
    for (const auto &r : m_arAufRaumMF)
        if (r.get() != kept->get() && r->m_nRaumNr == (*kept)->m_nRaumNr)
            room.push_back(r.get());
    return room;
}

void COrvalinDoc::CarryRoomDraughtToSingle() {
    m_Trip.roomDraughtTaken = false;
    if (m_bEinRaum)
        return;
    const std::vector<CAufRaum_MF *> room = RoomOfKeptAppliance();
    if (room.empty() || room.front()->m_PlRef.GetState() != WS_EINGABE)
        return;
    // the single page shows a typed draught only by hand: so the page, the calculation and
    // the listing take the value the user typed for the room
    const double pl = room.front()->m_PlRef.GetValue();
    m_AufRaum.m_ZuluftArt.SetValue(ZULUFT_MANUELL);
    m_AufRaum.m_Pl.SetValue(pl);
    m_AufRaum.m_Pl.SetState(WS_EINGABE);
    m_Trip.roomDraughtTaken = true;
}

void COrvalinDoc::CarryRoomDraughtToShared() {
    const bool carried = m_Trip.roomDraughtTaken;
    m_Trip.roomDraughtTaken = false;
    const bool byHand = m_AufRaum.m_ZuluftArt.GetValue() == ZULUFT_MANUELL;
    // (where all appliances stand in one room, the single room is theirs and these records
    // are not read)
    for (CAufRaum_MF *r : RoomOfKeptAppliance()) {
        if (byHand) {
            r->m_PlRef.SetValue(m_AufRaum.m_Pl.GetValue());
            r->m_PlRef.SetState(WS_EINGABE);
        } else if (carried) {
            // the user gave the single room a kind in place of the draught it took from here:
            // the kind of the shared chimney's room gives the draught again
            r->SetProposal(&r->m_PlRef);
        }
    }
}

void COrvalinDoc::RederiveAfterOccupancySwitch() {
    auto scope = Scoped();
    // a single project's appliances stand at no position of an occupancy; its installation
    // room, whatever a shared chimney's file held in it (nothing there reads it beside rooms of
    // their own), needs what its page gives its kind, as the calculation then takes it
    if (!m_bStrukturMehrfach) {
        for (const auto &w : m_arWaerme)
            w->SetId(0, 0);
        if (m_AufRaum.ApplyKindRule() && m_AufRaum.GetOwnerStatus() == VRQ_OK &&
            m_AufRaum.CheckLimits(nullptr, nullptr) != 0)
            m_AufRaum.SetOwnerStatus(VRQ_FEHLER);
    } else {
        CarryRoomDraughtToShared();
    }
    for (const auto &w : m_arWaerme)
        w->RederiveForStructure();
    // whether the rest of a piece's zones is its installation room's or warm depends on the
    // room of the place it now has; a warm zone the rule leaves as it was keeps its state (an
    // earlier build stored the rest beside a room that is not ventilated as entered)
    // (a warm zone typed beside a ventilated room that the rule gives back is the user's: the
    // room's rule does not set it again once the switch ends)
    auto zones = [this](CRohr &r) {
        if (r.GetOwnerStatus() == VRQ_UNGEPRUEFT)
            return;
        const double share = r.m_AnteilWarm.GetValue(), length = r.m_LWarm.GetValue();
        const short shareState = r.m_AnteilWarm.GetState(), lengthState = r.m_LWarm.GetState();
        if (r.UpdateZoneLengths()) {
            std::erase_if(m_Trip.returning, [&r](const SReturning &e) {
                return e.byRule && e.mark != 0 && e.mark == r.m_TripMark;
            });
            return;
        }
        if (r.m_AnteilWarm.GetValue() == share && r.m_LWarm.GetValue() == length) {
            r.m_AnteilWarm.SetState(shareState);
            r.m_LWarm.SetState(lengthState);
        }
    };
    for (const auto &v : m_arVerb)
        zones(*v);
    for (const auto &s : m_arSchorn)
        zones(*s);
    TellReturnedWarmZones();
    TellWarmZonesNotBack();
}

std::vector<CRohr *> COrvalinDoc::PipesAsTheTreeListsThem() const {
    std::vector<CRohr *> order;
    for (const auto &v : m_arVerb)
        order.push_back(v.get());
    std::vector<CRohr *> sections;
    for (const auto &s : m_arSchorn)
        sections.push_back(s.get());
    std::stable_sort(sections.begin(), sections.end(),
                     [](const CRohr *a, const CRohr *b) { return a->GetId1() < b->GetId1(); });
    order.insert(order.end(), sections.begin(), sections.end());
    return order;
}

void COrvalinDoc::TellReturnedWarmZones() {
    const std::vector<SReturning> returning = std::move(m_Trip.returning);
    m_Trip.returning.clear();
    CString byRule, notBack;
    for (CRohr *r : PipesAsTheTreeListsThem()) {
        const auto found = std::find_if(returning.begin(), returning.end(), [&](const SReturning &e) {
            return e.mark != 0 && e.mark == r->m_TripMark;
        });
        if (found == returning.end())
            continue;
        const SReturning &e = *found;
        const CWDouble &shown = r->m_LaengenEingabe ? r->m_LWarm : r->m_AnteilWarm;
        CString name;
        r->GetBezeichnung(name);
        if (e.byRule) {
            // the room's rule gives the warm zone as the program's: beside a ventilated room
            // none (the user types it there), else the rest
            r->MarkWarmZoneSet(); // the program's, so that the ventilated room's rule takes it
            r->UpdateZoneLengths();
            r->MarkWarmZoneSet(); // where the ventilated room's rule left none as entered
            if (!e.quiet && DocQuery::RoomVentilated(r->GetId1()))
                byRule += CString::Formatted(LoadStringId(kMsgWarmByRuleLine).c_str(), name.c_str(),
                                             WarmZoneText(shown, shown.GetValue(), true).c_str()) +
                          "\n";
            continue;
        }
        const double typed = r->m_LaengenEingabe ? e.warmLength : e.warmShare;
        if (shown.GetState() == WS_EINGABE && shown.GetValue() == typed)
            continue;
        // a warm zone the program held comes from the room's rule (beside a ventilated room
        // none), which is the program's, not an entry
        if (e.programSet && shown.GetState() == WS_EINGABE)
            r->MarkWarmZoneSet();
        notBack += CString::Formatted(
                       LoadStringId(kMsgWarmNotBackLine).c_str(), name.c_str(),
                       WarmZoneText(shown, typed, false).c_str(),
                       WarmZoneText(shown, shown.GetValue(), shown.GetState() != WS_EINGABE).c_str()) +
                   "\n";
    }
    if (!byRule.IsEmpty())
        AfxMessageBox(LoadStringId(kMsgWarmByRule) + "\n" + byRule + "\n" + LoadStringId(kMsgWarmTypeAgain),
                      MB_OK | MB_ICONINFORMATION);
    notBack.TrimRight();
    if (!notBack.IsEmpty())
        AfxMessageBox(LoadStringId(kMsgWarmNotBack) + "\n" + notBack, MB_OK | MB_ICONINFORMATION);
}

int COrvalinDoc::AttachNebenLuft(int p, CNavigate *symbol, CModul *component) {
    return CStructureBuilder(*this).AttachNebenLuft(p, symbol, component);
}

void COrvalinDoc::PrepareSchornMF(int index) {
    CStructureBuilder(*this).PrepareSchornMF(index);
}

void COrvalinDoc::AddVerbMF(int index, int flag, int belegung, int &counter) {
    CStructureBuilder(*this).AddVerbMF(index, flag, belegung, counter);
}

void COrvalinDoc::SetVerbAirKindMF(int index, bool luftAbgas) {
    CStructureBuilder(*this).SetVerbAirKindMF(index, luftAbgas);
}

void COrvalinDoc::SetSchornAirKindMF(bool &ringspalt, int index) {
    CStructureBuilder(*this).SetSchornAirKindMF(ringspalt, index);
}

// ---------------------------------------------------------------- merging two sections

int COrvalinDoc::MergeRohrSections(int device, CRohr *first, CRohr *second, int &count, int &outFlag) {
    if (count <= 0 || !first || !second)
        return 0;
    IDocumentDialogs *dialogs = DocumentDialogs();
    if (!dialogs || !dialogs->AskMergeRohr(device, dynamic_cast<CVerb *>(second) ? 0 : 1))
        return 0;
    const CZeta kept(second->m_Zeta);
    if (device == 1) {
        for (int i = 0; i < CZeta::kFreieEintraege; ++i) {
            const CZetaEintrag &e = second->m_Zeta.Eintrag(i);
            if (e.m_nTyp == ZT_HOSE && e.m_nFlag == 1) {
                second->m_Zeta.RemoveEntry(i);
                break;
            }
        }
    }
    if (!second->m_Zeta.MergeEntries(first->m_Zeta)) {
        second->m_Zeta.CopyFrom(kept);
        return 0;
    }
    second->m_L.SetValue(second->m_L.GetValue() + first->m_L.GetValue());
    second->m_H.SetValue(second->m_H.GetValue() + first->m_H.GetValue());
    second->OnValueEdited(&second->m_L);
    second->OnValueEdited(&second->m_H);
    second->SetOwnerStatus(second->CheckLimits(nullptr, nullptr) ? VRQ_FEHLER : VRQ_OK);
    --count;
    outFlag = 0;
    return 1;
}

// ---------------------------------------------------------------- project tree

bool COrvalinDoc::GetAmbientUse(CAmbientUse &use) {
    use = CAmbientUse();
    // each section by the class it passes the basic data (a kind they do not know reads the
    // first set)
    const auto section = [&use](CRohr &r) {
        const int kind = r.GetBauart();
        use.sectionClasses |= 1u << (kind >= 0 && kind <= 3 ? kind : 0);
    };
    for (const auto &v : m_arVerb)
        section(*v);
    for (const auto &s : m_arSchorn)
        section(*s);
    use.outletClasses = 1u << m_AufBauE.GetHeadArrangement() | 1u << CGrunddaten::kStartClass;
    use.wet = m_AufBauE.m_Feuchte.GetValue() != 0;
    return true;
}

void COrvalinDoc::FillSystemTree(CTreeCtrl *tree) {
    // The items depend on the project's kind and data (the make-up's pages, a section's valve
    // page): they are asked of this project, also when another one is the active project, as
    // while this one is being opened.
    auto scope = Scoped();
    m_lstModule.clear();
    if (m_pKette)
        m_pKette->CollectModules(m_lstModule);
    if (!tree)
        return;
    tree->ShowWindow(false);
    tree->DeleteAllItems();
    tree->ShowWindow(true);
    auto insert = [&](const CString &text, const void *object, int status) {
        HTREEITEM item = tree->InsertItem(text);
        tree->SetItemData(item, ItemData(object));
        tree->SetItemImage(item, status, status);
        return item;
    };
    insert(LoadStringId(10725), &m_Projekt, m_Projekt.GetInputStatus());
    HTREEITEM aufbau = insert(LoadStringId(10058), &m_AufBauE, m_AufBauE.GetInputStatus());
    m_AufBauE.InsertTreeItems(tree, aufbau);
    insert(LoadStringId(10095), &m_AufBauE.GetGrunddaten(), m_AufBauE.GetGrunddaten().GetInputStatus());
    if (m_AufBauE.UsesInstallationRoom(m_bMehrfach)) {
        if (m_bMehrfach && !m_bEinRaum && !m_arAufRaumMF.IsEmpty()) {
            // the rooms share one page: a room with errors marks it
            CAufRaum_MF *r = m_arAufRaumMF.GetAtOrNull(0);
            const bool fault = std::any_of(m_arAufRaumMF.begin(), m_arAufRaumMF.end(), [](const auto &room) {
                return room->GetOwnerStatus() == VRQ_FEHLER;
            });
            insert(LoadStringId(10404), r, fault ? VRQ_FEHLER : r->GetOwnerStatus());
        } else {
            HTREEITEM raum = insert(LoadStringId(10404), &m_AufRaum, m_AufRaum.GetInputStatus());
            if (m_AufRaum.m_ZuluftArt.GetValue() == 3)
                m_AufRaum.InsertTreeItems(tree, raum);
        }
    }
    for (CModul *m : m_lstModule) {
        CString name;
        m->GetBezeichnung(name);
        HTREEITEM item = insert(name, m, m->GetInputStatus());
        m->InsertTreeItems(tree, item);
    }
}
