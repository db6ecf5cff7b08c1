// The connecting piece's editing: its pages on a copy, the take-over of the copy and its
// tree items.

#include <cmath>

#include "components/CVerb.h"
#include "components/IVerbLuft.h"
#include "components/SchornPages.h"
#include "model/CAufBauE.h"
#include "model/CrossSection.h"
#include "model/ModelDocument.h"
#include "platform/mfc/Exceptions.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "values/NumericFunctions.h"

namespace {

// Copies with every group of the copy mask, whatever mask is in force.
class CopyAllVerbGroups {
public:
    // The mask is one static value shared by the CRohr objects, so it is changed just for this
    // object's lifetime. The destructor restores it even when the copying in between throws.
    CopyAllVerbGroups() : m_saved(CRohr::s_KopieMaske) { CRohr::s_KopieMaske = ROHR_KOPIE_ALLES; }
    ~CopyAllVerbGroups() { CRohr::s_KopieMaske = m_saved; }
    // A second object would write the saved mask back a second time, so copying is ruled out.
    CopyAllVerbGroups(const CopyAllVerbGroups &) = delete;
    CopyAllVerbGroups &operator=(const CopyAllVerbGroups &) = delete;

private:
    int m_saved;
};

// The guard must be alive while CopyFrom runs, so both stand in the same scope.
void CopyWhole(CVerb &to, const CVerb &from) {
    CopyAllVerbGroups all;
    to.CopyFrom(from);
}

// A null pointer counts as no duct, so callers may pass the result of AufBauE() unchecked.
bool HasDuct(const CAufBauE *a) {
    return a && (a->HasConfigFlag(0x1000) || a->HasConfigFlag(0x3000));
}

// The result is null when there is no document or it does not implement IVerbDocument; callers
// test it before use.
IVerbDocument *GetVerbDocument() {
    return dynamic_cast<IVerbDocument *>(theApp.QueryDocInfo(DI_DOCUMENT).AsObject());
}

template <class P>
P &AddVerbPage(CPageList *pages, std::unique_ptr<P> page, unsigned templateId, CWnd *parent,
               const CString &caption) {
    // The reference is taken before the move, because the unique_ptr is empty afterwards while the
    // page object stays where it is.
    P &ref = *page;
    ref.Create(templateId, parent, caption);
    pages->Add(std::move(page));
    return ref;
}

} // namespace

// Builds the pages on a copy of this piece, so this object keeps its values until ApplyDialog
// takes the copy over. The first page owns the copy and the later ones point into it. ApplyDialog
// looks for that owner at index 0, so CDlgBauart has to be added first, to an empty list.
void CVerb::CreatePages(CPageList *pages, CWnd *parent) {
    if (!pages)
        return;
    // The status on entry decides below whether a proposal is just offered or also written into
    // the copy's values; a checked piece keeps what was entered.
    const int st = GetOwnerStatus();
    IVerbDocument *doc = GetVerbDocument();
    if (doc)
        doc->SetCurrentVerb(this);
    auto copy = std::make_unique<CVerb>();
    CopyWhole(*copy, *this);
    copy->SetId(GetId1(), GetId2());
    copy->SetGruppe(GetGruppe());
    // the page shows the warm zone the room beside the piece gives it now
    if (!copy->WarmZoneFollowsTheRoom())
        copy->UpdateZoneLengths();
    CAufBauE *aufbau = AufBauE();
    const bool multi = theApp.QueryDocInfo(DI_IS_MULTI).AsInt() != 0;

    // 3 the heat generator's connector
    CModul *branch = GetBranch();
    CModul *waerme = GetModulKind(branch) == MK_WAERME ? branch : nullptr;
    if (waerme && doc)
        copy->m_DhVorschlag = doc->GetStutzenMasse(waerme, copy.get(), st == VRQ_UNGEPRUEFT);

    // 4 the neighbouring connecting piece
    CVerb *nachbar = dynamic_cast<CVerb *>(branch);
    // With several appliances the neighbour is found by number: position 4 looks for 2, position 2
    // for 1, and position 1 for position 1 of the preceding GetId1(). Piece 3/1 thus looks for
    // 2/1, while 1/1 gives 0 and is not searched.
    if (!nachbar && multi) {
        int id1 = GetId1(), id2 = 0;
        if (GetId2() > 2)
            id2 = GetId2() - 2;
        else if (GetId2() == 2)
            id2 = 1;
        else {
            id1 = GetId1() - 1;
            id2 = 1;
        }
        CModul *root = dynamic_cast<CModul *>(theApp.QueryDocInfo(DI_SKOPF).AsObject());
        if (id1 > 0 && root)
            nachbar = dynamic_cast<CVerb *>(FindModulById(root, MK_VERB, id1, id2));
    } else if (!nachbar && branch) {
        // Otherwise the neighbour is the piece one step behind whatever hangs at the branch.
        nachbar = dynamic_cast<CVerb *>(branch->GetBranch());
    }

    // 5 a new piece starts from a checked neighbour that shares its kind
    const bool hose2 = aufbau && aufbau->m_Hosenstueck.GetValue() == 1 && GetId2() == 2;
    // Limited to an unchecked piece, because the copy below replaces its values, and to a
    // neighbour whose own check succeeded.
    if (nachbar && nachbar != this && nachbar->GetOwnerStatus() == VRQ_OK && st == VRQ_UNGEPRUEFT &&
        nachbar->m_AufBauEWert == m_AufBauEWert) {
        // Number, group and inlet flag belong to this piece, so they are kept aside and put back
        // after the neighbour's values arrive.
        const int id1 = copy->GetId1(), id2 = copy->GetId2(), gruppe = copy->GetGruppe();
        const int eintritt = m_HatEintritt;
        CopyWhole(*copy, *nachbar);
        copy->SetId(id1, id2);
        copy->SetGruppe(gruppe);
        copy->m_AufBauEWert = m_AufBauEWert;
        // The neighbour's junction fitting makes no sense on a piece without an inlet, so it is
        // taken out again.
        if (nachbar->m_HatEintritt && !eintritt)
            copy->m_Zeta.RemoveType(ZT_ABZWEIG);
        copy->m_HatEintritt = eintritt;
        // The reverse case: this piece has an inlet but the neighbour brought no junction.
        // SetDefaultFitting runs with the copy marked unchecked, and the copied status returns
        // afterwards.
        if (eintritt && !copy->HasJunctionFitting()) {
            const int keep = copy->GetOwnerStatus();
            copy->SetOwnerStatus(VRQ_UNGEPRUEFT);
            copy->SetDefaultFitting();
            copy->SetOwnerStatus(keep);
        }
        // The second leg of a breeches piece shares the neighbour's construction but not its run,
        // so fittings and lengths start empty.
        if (hose2) {
            copy->m_Zeta.ClearAll();
            copy->m_L.SetValue(0.0);
            copy->m_H.SetValue(0.0);
        }
    }

    // 6 the diameter proposal
    if (hose2 && nachbar) {
        // The second leg takes its proposal from the neighbour's area m_A; other pieces simply
        // take the neighbour's diameter.
        copy->m_DhVorschlag = HalfAreaDiameter(nachbar->m_A.GetValue());
        if (st == VRQ_UNGEPRUEFT)
            copy->m_Dh.SetValue(copy->m_DhVorschlag);
    } else if (nachbar) {
        copy->m_DhVorschlag = nachbar->m_Dh.GetValue();
    }

    // 7 a cascade of several appliances in one occupancy
    if (multi && m_QForm.GetValue() == QF_RUND && aufbau && GetId1() >= 1 &&
        GetId1() <= static_cast<int>(aufbau->m_BelegAnzahl.size()) &&
        aufbau->m_BelegAnzahl[static_cast<size_t>(GetId1() - 1)].GetValue() > 1 &&
        aufbau->m_BelegArt[static_cast<size_t>(GetId1() - 1)].GetValue() == 0) {
        // GetId1() counts from 1 and the vectors from 0, so the condition above tests the range
        // before it reads index GetId1() - 1.
        double d = 0.0;
        CalcEquivalentDiameter(d);
        // The generator's connector is the fallback when no equivalent diameter came out.
        if (d == 0.0 && waerme && doc)
            d = doc->GetStutzenMasse(waerme, copy.get(), false);
        if (d != 0.0) {
            double w1 = 0.0, w2 = 0.0;
            // Both calls work on d through its pointer, the second starting from what the first
            // left there; w1 and w2 are scratch.
            copy->GetNextQuerschnitt(-1, QF_RUND, &d, &w2, &w1, false);
            copy->GetNextQuerschnitt(1, QF_RUND, &d, &w2, &w1, false);
        }
        copy->m_DhVorschlag = d;
        if (st == VRQ_UNGEPRUEFT)
            copy->m_Dh.SetValue(d);
    }

    // 8-10 the pages
    CVerb *c = copy.get();
    const bool ueberdruck = aufbau && aufbau->m_Druck.GetValue() == 1;
    AddVerbPage(pages, std::make_unique<CDlgBauart>(parent, std::move(copy), 0), m_Bauart != 0 ? 484 : 489,
                parent, CString());
    AddVerbPage(pages, std::make_unique<CDlgGeomet>(parent, c, 0), 485, parent, CString());
    // The default fitting must be in the copy before the fittings page is set up, since that page
    // works directly on c->m_Zeta.
    c->SetDefaultFitting();
    auto zeta = std::make_unique<CDlgZeta>(parent, &c->m_Zeta, 9, CString());
    zeta->m_nVorgabe = ueberdruck ? 176 : 180;
    // This local flag selects both the page's inlet mode and its template, 445 with an inlet and
    // 442 without.
    const int eintritt = aufbau && aufbau->m_AbsVerb.GetValue() == -1 ? 0 : m_HatEintritt;
    zeta->m_nFlag1 = doc && doc->GetStartIndex() ? 0 : (waerme && multi ? 1 : 0);
    zeta->m_bEintritt = eintritt;
    zeta->m_nAuswahl = c->m_ZetaAuswahl.GetValue();
    zeta->m_pRohr = c;
    if (m_HerstellerSys != 0) {
        zeta->m_nSysNr = GetSysNr();
        zeta->m_dDh = m_Dh.GetValue();
    }
    AddVerbPage(pages, std::move(zeta), eintritt ? 445 : 442, parent, GetSection());
    // HasDuct is false for a null aufbau, which is why aufbau can be used below without a further
    // test.
    if (HasDuct(aufbau) && c->GetVerbLuft()) {
        IVerbLuft *duct = c->GetVerbLuft();
        auto page = std::make_unique<CDlgVLuftLeitung>(parent, duct, 0);
        page->m_nMaske = 193;
        page->m_nTitel = 233;
        page->m_nBild = aufbau->HasConfigFlag(0x1000) ? 62 : 63;
        AddVerbPage(pages, std::move(page), 507, parent, CString());
    }
}

// Takes the edited copy over, then derives thicknesses, cross-sections, status and tree images
// from it in that order, since the later steps read what the earlier ones set.
void CVerb::ApplyDialog(CPageList *pages, CTreeCtrl *tree, HTREEITEM item) {
    auto *bauartPage = pages && pages->GetSize() > 0 ? dynamic_cast<CDlgBauart *>(pages->GetAt(0)) : nullptr;
    if (!bauartPage || !bauartPage->m_pVerbKopie)
        throw CInvalidArgException("the connecting piece's pages are not its own");
    CVerb &copy = bauartPage->GetVerb();
    CAufBauE *aufbau = AufBauE();

    // 1, 2 take the copy over
    if (static_cast<const CRohr &>(*this) != static_cast<const CRohr &>(copy))
        if (IModelDocument *md = GetModelDocument())
            md->SetModifiedFlag(true);
    // The comparison has to come before this copy, because afterwards the two objects no longer
    // differ and the change would go unmarked.
    CopyWhole(*this, copy);
    RenewHiddenNumbers();
    // Provisional: the range check below turns it into VRQ_FEHLER when a limit is broken.
    SetOwnerStatus(VRQ_OK);
    TakeWallModeFromPages();

    // 3, 4 wall and cross-sections
    if (m_Bauart != 0) {
        // The wall layers are the source and the single thicknesses follow them. Layers 1 and 2
        // are added up: 0.02 and 0.03 give 0.05.
        m_DickeInnen.SetValue(m_Wand.m_Schicht[0].m_Dicke.GetValue());
        m_DickeDaemm.SetValue(m_Wand.m_Schicht[1].m_Dicke.GetValue() +
                              m_Wand.m_Schicht[2].m_Dicke.GetValue());
        m_DickeSchacht.SetValue(m_Wand.m_Schicht[4].m_Dicke.GetValue());
    }
    UpdateCrossSection(m_QForm.GetValue(), m_Dh, m_Weite1, m_Weite2, m_Wangendicke.GetValue(), m_A, m_U, m_Ua,
                       m_Dha);
    if (m_Bauart != 0) {
        // dh starts with the present diameter because it is handed over by reference and written
        // back afterwards.
        double a = 0.0, u = 0.0, dh = m_DhSchacht.GetValue();
        ComputeRoundCrossSection(m_DhSchacht.GetValue(), m_Weite1Schacht.GetValue(),
                                 m_Weite2Schacht.GetValue(), m_QFormSchacht.GetValue(), a, u, dh);
        m_ASchacht.SetValue(a);
        m_USchacht.SetValue(u);
        m_DhSchacht.SetValue(dh);
        SetAirGapLayer();
    }

    // 5 the range check
    if (CheckLimits(nullptr, nullptr))
        SetOwnerStatus(VRQ_FEHLER);

    // 6 the duct
    UpdateDuctCrossSection(HasDuct(aufbau));

    // 7 the group
    if (IVerbDocument *doc = GetVerbDocument())
        if (doc->GetGroupFlag())
            doc->CopyVerbToGroup(this);

    // 8 the tree
    UpdateTreeImages(tree, item, false);
}

// Adds the piece, its fittings and, with a duct, the air duct as children of item. The item data
// 1, 2 and 3 tells them apart.
void CVerb::InsertTreeItems(CTreeCtrl *tree, HTREEITEM item) {
    if (!tree)
        return;
    auto add = [&](unsigned text, int status, long data) {
        HTREEITEM child = tree->InsertItem(LoadStringId(text), item);
        // The status serves directly as image index, for the normal and the selected state, so
        // status codes and image list must keep the same order.
        tree->SetItemImage(child, status, status);
        tree->SetItemData(child, data);
    };
    add(10710, GetOwnerStatus(), 1);
    add(10648, m_Zeta.GetOwnerStatus(), 2);
    if (HasDuct(AufBauE()))
        add(10356, GetVerbLuft() ? GetVerbLuft()->GetOwnerStatus() : 0, 3);
}
