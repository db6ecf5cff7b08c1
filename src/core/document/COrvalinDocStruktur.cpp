// The structure of the installation: the entry points of the structure builders
// (CStructureBuilder does the work), the merging of two sections and the project tree.

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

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
    // the kinds of a trip serve its way back only
    m_CarriedAirKinds.clear();
}

void COrvalinDoc::BuildMultiStructure() {
    auto scope = Scoped();
    // a shared chimney built anew places its sections and gives their kinds anew: the kinds of
    // the trip that made it no longer belong to them
    if (m_bStrukturMehrfach)
        m_CarriedAirKinds.clear();
    CStructureBuilder(*this).BuildMulti();
    m_bStrukturMehrfach = true;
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

} // namespace

void COrvalinDoc::PlaceSingleInMulti(const CAufBauE &neu) {
    if (m_bStrukturMehrfach)
        return;
    for (int k = 0; k < m_arWaerme.GetSize(); ++k)
        m_arWaerme.GetAt(k)->SetId(1, k + 1);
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
    m_CarriedAirKinds.clear();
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
        // the shared chimney gives sections partly in a shaft kinds of its own
        if (id >= 1 && PartlyInShaft(m_AufBauE))
            m_CarriedAirKinds.push_back({id, s.m_Bauart, s.GetVerbLuft() != nullptr});
    }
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
    // a section carried by the trip gets the air kind it had in the single project back, and
    // loses the combustion-air duct only the shared chimney gave it: the structure alone
    // changed them, not the user (a shared chimney built anew has forgotten the trip)
    for (const auto &s : m_arSchorn)
        for (const SCarriedAirKind &k : m_CarriedAirKinds)
            if (k.id1 == s->GetId1()) {
                s->m_Bauart = k.kind;
                if (!k.duct)
                    s->SetVerbLuft(nullptr);
            }
    m_CarriedAirKinds.clear();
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
}

void COrvalinDoc::RederiveAfterOccupancySwitch() {
    auto scope = Scoped();
    // a single project's appliances stand at no position of an occupancy
    if (!m_bStrukturMehrfach)
        for (const auto &w : m_arWaerme)
            w->SetId(0, 0);
    for (const auto &w : m_arWaerme)
        w->RederiveForStructure();
    // whether the rest of a piece's zones is its installation room's or warm depends on the
    // room of the place it now has
    auto zones = [](CRohr &r) {
        if (r.GetOwnerStatus() != VRQ_UNGEPRUEFT)
            r.UpdateZoneLengths();
    };
    for (const auto &v : m_arVerb)
        zones(*v);
    for (const auto &s : m_arSchorn)
        zones(*s);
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
            CAufRaum_MF *r = m_arAufRaumMF.GetAtOrNull(0);
            insert(LoadStringId(10404), r, r->GetOwnerStatus());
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
