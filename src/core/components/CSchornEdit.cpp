// Editing a chimney section: its pages work on a copy, which the section takes over when the
// pages are left; the section then recomputes its geometry, checks its limits, offers its
// cross-section and construction to the other chimney sections and refreshes the status
// images of its tree items.

#include <cmath>

#include "components/CUeberStroem.h"
#include "components/ISchornDocument.h"
#include "components/IVerbLuft.h"
#include "components/SchornPages.h"
#include "model/CAufBauE.h"
#include "model/CrossSection.h"
#include "model/ModelDocument.h"
#include "platform/ui/UiHooks.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "settings/DocQuery.h"
#include "values/NumericFunctions.h"

// Null when there is no document or when it does not offer this interface, so callers have to test
// the result.
ISchornDocument *GetSchornDocument() {
    return dynamic_cast<ISchornDocument *>(DocQuery::Document());
}

namespace {

using orvmath::kPi;

// Copies with every group of the copy mask, whatever mask is in force.
class CopyAllGroups : public CRohr::CKopieMaskeScope {
public:
    // The full mask is in force for as long as this object lives.
    CopyAllGroups() : CKopieMaskeScope(ROHR_KOPIE_ALLES) {}
};

void CopyWhole(CSchorn &to, const CSchorn &from) {
    // Needs a name: a temporary would be gone at the end of this statement, and the copy would
    // then run under the previous mask.
    CopyAllGroups all;
    to.CopyFrom(from);
}

// The section gets a combustion-air duct of its own in these arrangements.
bool HasDuctArrangement(const CAufBauE *a) {
    // Also tells whether UpdateDuctCrossSection is to count on a duct; without a make-up there is
    // none.
    if (!a)
        return false;
    return a->HasConfigFlag(0x2000) || a->HasConfigFlag(0x3000) ||
           (a->m_AbsVerb.GetValue() == -1 && a->HasConfigFlag(0x1000));
}

// The exhaust-air valve of the section's occupancy is in use (multiple occupancy).
bool HasValvePage(const CAufBauE *a, int id1) {
    // Occupancies count from 1, so id1 is checked at both ends and against the length of the list
    // before id1 - 1 is used as an index.
    if (!a || !IsMultiOccupancy() || id1 < 1 || id1 > a->GetBelegungen())
        return false;
    if (id1 > static_cast<int>(a->m_BelegAbluftventil.size()))
        return false;
    return a->m_AbgasAbluft.GetValue() != 0 && a->m_BelegAbluftventil[id1 - 1].GetValue() != 0;
}

// The diameter of a round section of half the area.
double HalfAreaDiameter(double area) {
    // Follows from d = sqrt(4 * (A / 2) / pi). A round section of diameter 0.2 has an area of
    // 0.0314, which gives 0.1414 before rounding.
    return RoundTo(std::sqrt(2.0 * area / kPi), 1000.0);
}

template <class P>
P &AddPage(CPageList *pages, std::unique_ptr<P> page, unsigned templateId, CWnd *parent,
           const CString &caption) {
    // The reference is taken before the pointer is moved into the list. The list owns the page
    // from then on, so the reference is good only while the page stays there.
    P &ref = *page;
    ref.Create(templateId, parent, caption);
    pages->Add(std::move(page));
    return ref;
}

} // namespace

// Builds the copy first, fills it with proposals while the section is still unchecked, and only
// then hands it to the pages. The section itself is not changed until ApplyDialog.
void CSchorn::CreatePages(CPageList *pages, CWnd *parent) {
    if (!pages)
        return;
    if (ISchornDocument *doc = GetSchornDocument())
        doc->SetCurrentSchorn(this);
    auto copy = std::make_unique<CSchorn>();
    CopyWhole(*copy, *this);
    copy->SetGruppe(GetGruppe());
    // The copy refers to the same make-up object as the section, so both answer by the same
    // pressure, moisture and arrangement.
    copy->m_pAufBauE = m_pAufBauE;
    // the page shows the warm zone the room beside the section gives it now
    if (!copy->WarmZoneFollowsTheRoom())
        copy->UpdateZoneLengths();
    // Taken from the section, not from the copy, whose status may become the neighbour's further
    // down.
    const int st = GetOwnerStatus();
    CAufBauE *aufbau = AufBauE();

    // the connecting piece below: its diameter is the proposal
    CModul *branch = GetBranch();
    // Searched from near to far: the section's own branch, then the branch of what is attached
    // there, and the next component only if there is no branch at all.
    CRohr *verb = nullptr;
    if (CModul *c = GetBranchOfKind(MK_VERB, -1, -1))
        verb = dynamic_cast<CRohr *>(c);
    else if (branch)
        verb = dynamic_cast<CRohr *>(branch->GetBranchOfKind(MK_VERB, -1, -1));
    else
        verb = dynamic_cast<CRohr *>(GetNextOfKind(MK_VERB, -1, -1));
    if (verb) {
        // The proposal is set for checked sections too; the sizes themselves are filled only for
        // an unchecked section that has no diameter yet.
        copy->m_DhVorschlag = verb->m_Dh.GetValue();
        if (st == VRQ_UNGEPRUEFT && copy->m_Dh.GetValue() == 0.0) {
            // The shaft sizes start with the copy's present values, and everything is written back
            // only when CopyGeometry succeeds.
            double d = 0, w1 = 0, w2 = 0, dS = copy->m_DhSchacht.GetValue(),
                   w1S = copy->m_Weite1Schacht.GetValue(), w2S = copy->m_Weite2Schacht.GetValue();
            if (verb->CopyGeometry(&d, &w1, &w2, 0.0, &dS, &w1S, &w2S, 0.0)) {
                copy->m_Dh.SetValue(d);
                copy->m_Weite1.SetValue(w1);
                copy->m_Weite2.SetValue(w2);
                copy->m_DhSchacht.SetValue(dS);
                copy->m_Weite1Schacht.SetValue(w1S);
                copy->m_Weite2Schacht.SetValue(w2S);
            }
        }
    }

    // the neighbouring chimney section
    CSchorn *nachbar = nullptr;
    // The last way, through the branch, is tried only when the section has no next component.
    if (CModul *n = GetBranchOfKind(MK_SCHORN, -1, -1))
        nachbar = dynamic_cast<CSchorn *>(n);
    else if (GetNext())
        nachbar = dynamic_cast<CSchorn *>(GetNextOfKind(MK_SCHORN, -1, -1));
    else if (branch)
        nachbar = dynamic_cast<CSchorn *>(branch->GetNextOfKind(MK_SCHORN, -1, -1));

    // a new section starts from a checked neighbour of the same construction kind
    if (nachbar && st == VRQ_UNGEPRUEFT && copy->m_IstAufsatz == 0 && nachbar->GetOwnerStatus() == VRQ_OK &&
        nachbar->m_Bauart == m_Bauart) {
        // CopyWhole overwrites all of this with the neighbour's data, so what belongs to this
        // section is kept aside and put back afterwards.
        const int eintritt = copy->m_HatEintritt;
        const int id1 = copy->GetId1(), id2 = copy->GetId2();
        const int gruppe = copy->GetGruppe();
        const int bauart = copy->m_Bauart;
        CopyWhole(*copy, *nachbar);
        copy->SetId(id1, id2);
        copy->SetGruppe(gruppe);
        copy->m_Bauart = bauart;
        copy->m_IstAufsatz = 0;
        // At this point m_HatEintritt is still the neighbour's. If the neighbour has an inlet and
        // this section has none, the junction fitting that came along is removed; in the opposite
        // case a default one is added below.
        if (copy->m_HatEintritt && !eintritt)
            copy->m_Zeta.RemoveType(ZT_ABZWEIG);
        copy->m_HatEintritt = eintritt;
        if (eintritt && !copy->HasJunctionFitting()) {
            // The status is lowered only while the default fitting is set and then returns to the
            // neighbour's, which is VRQ_OK by the condition above.
            copy->SetOwnerStatus(VRQ_UNGEPRUEFT);
            copy->SetDefaultFitting();
            copy->SetOwnerStatus(nachbar->GetOwnerStatus());
        }
        // the overflow opening belongs to the neighbour
        if (copy->GetId1() != 0 && copy->GetUeberStroem()) {
            // Both the object and its flag are cleared, since captions and pages go by the flag.
            copy->SetUeberStroem(nullptr);
            copy->m_HatUeberStroem = 0;
        }
    }

    // a Y-piece in the vertical section halves the area of the section below
    if (aufbau && aufbau->m_Hosenstueck.GetValue() == 2) {
        // A negative value means no proposal. Section 2 goes by the neighbouring section when
        // m_HosenNorm is 0, section 1 by the connecting piece when it is not 0.
        double d = -1.0;
        if (GetId1() == 2 && aufbau->m_HosenNorm.GetValue() == 0 && nachbar)
            d = HalfAreaDiameter(nachbar->m_A.GetValue());
        else if (GetId1() == 1 && aufbau->m_HosenNorm.GetValue() != 0 && verb)
            d = HalfAreaDiameter(verb->m_A.GetValue());
        if (d >= 0.0) {
            // Replaces the connecting piece's diameter as the proposal; a size already worked on
            // is kept.
            copy->m_DhVorschlag = d;
            if (st == VRQ_UNGEPRUEFT)
                copy->m_Dh.SetValue(d);
        }
    }

    // the pages
    CSchorn *c = copy.get();
    // The first page becomes the owner of the copy, and from here on only c may be used. The other
    // pages point into the same copy, so they depend on the first page staying alive. ApplyDialog
    // expects this page at position 0 and the fittings page at position 2.
    AddPage(pages, std::make_unique<CDlgBauart>(parent, std::move(copy), 0), m_Bauart != 0 ? 484 : 489,
            parent, CString());
    AddPage(pages, std::make_unique<CDlgGeomet_V>(parent, c, 0), 506, parent, CString());
    // Comes before the fittings page is made, so that the page starts with the default fitting.
    c->SetDefaultFitting();

    const bool ueberdruck = aufbau && aufbau->m_Druck.GetValue() == 1;
    auto zeta = std::make_unique<CDlgZeta>(parent, &c->m_Zeta, ueberdruck ? 25 : 26,
                                           LoadStringId(ueberdruck ? 179 : 175));
    zeta->m_bEintritt = m_HatEintritt;
    zeta->m_dMaxWinkel = GetMaxWinkel();
    zeta->m_nAuswahl = c->m_ZetaAuswahl.GetValue();
    zeta->m_nFlag1 = 0;
    zeta->m_nFlag2 = 1;
    zeta->m_pRohr = c;
    if (m_HerstellerSys != 0) {
        zeta->m_nSysNr = GetSysNr();
        zeta->m_dDh = m_Dh.GetValue();
    }
    AddPage(pages, std::move(zeta), m_HatEintritt ? 445 : 442, parent, GetSection());

    // The optional pages follow the three fixed ones, so that the fixed positions do not shift.
    if (HasDuctArrangement(aufbau) && c->m_IstAufsatz == 0 && c->GetVerbLuft()) {
        IVerbLuft *duct = c->GetVerbLuft();
        auto page = std::make_unique<CDlgVLuftLeitung>(parent, duct, 0);
        page->m_nMaske = 193;
        page->m_nTitel = 233;
        page->m_nBild = 64;
        AddPage(pages, std::move(page), 507, parent, CString());
    }
    if (HasValvePage(aufbau, GetId1()))
        AddPage(pages, std::make_unique<CDlgAbluftventil>(parent, &c->m_AbluftVentile), 400, parent,
                CString());
    // The flag alone is not enough, because the page works on the opening held by the copy.
    if (m_HatUeberStroem && c->GetUeberStroem())
        AddPage(pages, std::make_unique<CDlgUeberStroem>(parent, c->GetUeberStroem(), 0), 1539, parent,
                CString());
}

// Takes the values over first, then derives the geometry, then checks, and only after that offers
// anything to other sections, so that they never receive sizes that failed the check.
void CSchorn::ApplyDialog(CPageList *pages, CTreeCtrl *tree, HTREEITEM item) {
    // The three fixed pages must be there; the types are tested next, because their positions are
    // only a convention with CreatePages.
    if (!pages || pages->GetSize() < 3)
        throw CInvalidArgException("the chimney section's pages are missing");
    auto *bauartPage = dynamic_cast<CDlgBauart *>(pages->GetAt(0));
    auto *zetaPage = dynamic_cast<CDlgZeta *>(pages->GetAt(2));
    if (!bauartPage || !bauartPage->m_pKopie || !zetaPage)
        throw CInvalidArgException("the chimney section's pages are not its own");
    CSchorn &copy = bauartPage->GetSchorn();
    ISchornDocument *doc = GetSchornDocument();
    CAufBauE *aufbau = AufBauE();

    // 1, 2. take the copy over
    const bool changed = static_cast<const CRohr &>(*this) != static_cast<const CRohr &>(copy);
    bool bauartDiffers = false;
    bool querschnittDiffers = false;
    if (changed) {
        if (doc) {
            // Has to be asked before the copy is taken over; afterwards the two sections no longer
            // differ.
            bauartDiffers = doc->BauartDiffers(this, &copy);
            querschnittDiffers = doc->QuerschnittDiffers(this, &copy);
        }
        if (IModelDocument *md = GetModelDocument())
            md->SetModifiedFlag(true);
        CopyWhole(*this, copy);
        // The selection lives in the page, so it is set after CopyWhole, which would otherwise
        // overwrite it.
        m_ZetaAuswahl.SetValue(zetaPage->m_nAuswahl);
    }

    // 3-5. status, wall and geometry
    RenewHiddenNumbers();
    // Set to good first; the limit check below can still turn it into an error.
    SetOwnerStatus(VRQ_OK);
    TakeWallModeFromPages();
    if (m_Bauart != 0) {
        // The thicknesses are derived from the wall's layers: 0 is the flue pipe, 1 and 2 together
        // the insulation, 4 the shaft. Layers of 0.03 and 0.015 give an insulation of 0.045. This
        // has to precede the geometry, whose outer sizes depend on the wall.
        m_DickeInnen.SetValue(m_Wand.m_Schicht[0].m_Dicke.GetValue());
        m_DickeDaemm.SetValue(m_Wand.m_Schicht[1].m_Dicke.GetValue() +
                              m_Wand.m_Schicht[2].m_Dicke.GetValue());
        m_DickeSchacht.SetValue(m_Wand.m_Schicht[4].m_Dicke.GetValue());
    }
    UpdateGeometryFromSizes();
    if (m_Bauart != 0) {
        UpdateCrossSection(m_QFormSchacht.GetValue(), m_DhSchacht, m_Weite1Schacht, m_Weite2Schacht,
                           m_DickeSchacht.GetValue(), m_ASchacht, m_USchacht, m_UaSchacht, m_DhaSchacht);
        // Runs last, once the sizes of both the flue pipe and the shaft are up to date.
        SetAirGapLayer();
    }

    // 6. a limit error keeps the values but asks nothing
    CString messages;
    // The messages are collected but not shown here; only the status carries the result on.
    if (CheckLimits(&messages, nullptr))
        SetOwnerStatus(VRQ_FEHLER);

    // 7. offer the cross-section and the construction to the other sections
    if (GetOwnerStatus() != VRQ_FEHLER && changed && doc) {
        // The offers depend on a real change, so leaving the pages without one asks nothing.
        const int count = doc->GetSchornCount();
        if (querschnittDiffers) {
            // With g_Tuev set, the cross-section goes to the other sections without a question.
            if (g_Tuev)
                doc->CopySchornQuerschnittToAll(this);
            else if (count > 1 && AfxMessageBox(1061, MB_YESNO | MB_ICONQUESTION) == IDYES)
                doc->CopySchornQuerschnittToAll(this);
        }
        // If the only other section is the top piece, there is no section to offer the
        // construction to.
        const bool aufsatzPaar = count == 2 && aufbau && aufbau->m_Aufsatz.GetValue() != 0;
        const bool hoseSenkrecht = aufbau && aufbau->m_Hosenstueck.GetValue() == 2;
        const bool imSchacht = aufbau && aufbau->HasConfigFlag(0x200);
        // The question stands last in the condition, so it appears only when everything else
        // allows the copying.
        if (bauartDiffers && count > 1 && !aufsatzPaar && !hoseSenkrecht && !imSchacht &&
            copy.m_IstAufsatz == 0 && AfxMessageBox(1062, MB_YESNO | MB_ICONQUESTION) == IDYES)
            doc->CopySchornBauartToAll(this);
    }

    // 8. the combustion-air duct
    UpdateDuctCrossSection(HasDuctArrangement(aufbau));

    // 9.
    if (doc && IsMultiOccupancy())
        doc->CopySchornToGroup(this);

    // 10. the status images of the tree
    UpdateTreeImages(tree, item, true);
}

void CSchorn::InsertTreeItems(CTreeCtrl *tree, HTREEITEM parent) {
    if (!tree)
        return;
    auto insert = [&](unsigned textId, int status, long data) {
        HTREEITEM item = tree->InsertItem(LoadStringId(textId), parent);
        // The status serves directly as the image index, for the normal and the selected state
        // alike, so the image list must follow the order of the status values.
        tree->SetItemImage(item, status, status);
        tree->SetItemData(item, data);
    };
    insert(10710, GetOwnerStatus(), 1);
    insert(10648, m_Zeta.GetOwnerStatus(), 2);
    // The numbers after the two fixed items run on without gaps: without a duct, the next optional
    // item gets 3.
    long next = 3;
    CAufBauE *aufbau = AufBauE();
    if (HasDuctArrangement(aufbau) && m_IstAufsatz == 0 && GetVerbLuft()) {
        insert(10356, GetVerbLuft()->GetOwnerStatus(), next);
        next = 4;
    }
    if (m_HatUeberStroem) {
        // The item appears by the flag alone; while the opening itself does not exist, it shows as
        // unchecked.
        insert(10875, GetUeberStroem() ? GetUeberStroem()->GetOwnerStatus() : VRQ_UNGEPRUEFT, next);
        ++next;
    }
    if (HasValvePage(aufbau, GetId1()))
        insert(10677, m_AbluftVentile.GetOwnerStatus(), next);
}
