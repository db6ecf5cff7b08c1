// The secondary-air device page in the master dialog: the group and its characteristic, the
// application range of a listed device, the positions and the split of the two sections around
// the device.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QTreeWidget>
#include <algorithm>
#include <limits>
#include <vector>

#include "../values/DbTestFolder.h"
#include "PageTestSupport.h"
#include "calc/CInputCheck.h"
#include "components/CNebenLuft.h"
#include "components/CSchorn.h"
#include "components/CVerb.h"
#include "diagrams/CWndDiagKennlinie_NLV.h"
#include "model/CAufBauE.h"
#include "pages/CDlgNLV.h"
#include "pages/CDlgSplittRohr.h"
#include "uilib/CParsedEdit.h"
#include "uilib/CVRQSmallDialogs.h"
#include "values/CDatenbank.h"
#include "values/CZetaZubTable.h"

using namespace orvtest;

namespace {

// A project whose make-up has a secondary-air device at ort with the connecting-piece and
// chimney sections values given.
std::function<void(COrvalinDoc &)> WithDevice(int ort, int absVerb, int absSchorn) {
    // The arguments are captured by value because the returned function runs after WithDevice has
    // ended; a capture by reference would read dead parameters.
    return [=](COrvalinDoc &doc) {
        CAufBauE &a = doc.AufBauE();
        a.m_Nebenluft.SetValue(1);
        a.m_NebenluftOrt.SetValue(static_cast<short>(ort));
        // Both section values work like the index of the last section: 1 for the chimney gives at
        // least two sections, which a test below asserts, and -1 leaves the connecting piece
        // without one.
        a.m_AbsVerb.SetValue(static_cast<short>(absVerb));
        a.m_AbsSchorn.SetValue(static_cast<short>(absSchorn));
        // The structure is built after the section values are set, so tests that extend this setup
        // can fetch sections with GetAt as soon as it returns.
        doc.BuildSingleStructure();
        a.SetOwnerStatus(VRQ_OK);
    };
}

// Returns the position codes held as item data, in list order. Row and code differ as soon as a
// position is left out: without a connecting piece the codes are 0 and 5, so row 1 carries code 5.
std::vector<int> Codes(QWidget *page) {
    std::vector<int> codes;
    auto *list = Item<QComboBox>(page, 1217);
    for (int i = 0; i < list->count(); ++i)
        codes.push_back(list->itemData(i).toInt());
    return codes;
}

// Finds the device's item by object identity, not by its label. It looks at top-level items and
// returns nullptr when none stands for the document's device.
QTreeWidgetItem *DeviceItem(PageTest &t) {
    QTreeWidget *tree = t.host->master->Tree();
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (COrvMasterDLG::ItemObject(tree->topLevelItem(i)) == &t.doc.NebenLuft())
            return tree->topLevelItem(i);
    return nullptr;
}

// Tells whether the device has the child item for the split page. Both the label and the stored
// number 1 must match.
bool HasLage(PageTest &t) {
    QTreeWidgetItem *item = DeviceItem(t);
    // The null test belongs to the loop condition, so a missing device item gives false instead of
    // a crash.
    for (int c = 0; item && c < item->childCount(); ++c)
        if (item->child(c)->text(0) == "Lage" && item->child(c)->data(0, Qt::UserRole).toInt() == 1)
            return true;
    return false;
}

} // namespace

// Walks through the six groups, then F3, then own input, and checks after each step which of
// group, characteristic and field state has moved. The steps build on each other: each starts from
// the values the previous one left.
TEST(CDlgNLV, TheGroupProposesItsCharacteristicAndOwnInputKeepsIt) {
    PageTest t("[Global]\r\n", WithDevice(0, 0, 0));
    auto *page = t.host->Open<orvui::CDlgNLV>(&t.doc.NebenLuft());
    ASSERT_NE(page, nullptr);
    CNebenLuft &nl = page->Device();
    // The index is the row in the group list and is one less than the group's number: row 2 is
    // group 3 with 140 and 11400. Row 6, own input, is not in the table because it has no values
    // of its own.
    const struct {
        int index;
        double a1, a2;
    } groups[] = {{0, 400, 120000}, {1, 200, 30000}, {2, 140, 11400},
                  {3, 97, 5000},    {4, 74, 2800},   {5, 48, 1260}};
    for (const auto &g : groups) {
        SCOPED_TRACE(g.index + 1);
        Choose(page, 1100, g.index);
        EXPECT_DOUBLE_EQ(nl.m_a1.GetValue(), g.a1);
        EXPECT_DOUBLE_EQ(nl.m_a2.GetValue(), g.a2);
        // While a group supplies the characteristic, its state is WS_PROGRAMM and both fields are
        // locked; the diagram must already use the same a2.
        EXPECT_EQ(nl.m_a1.GetState(), WS_PROGRAMM);
        EXPECT_FALSE(GetDlgItem(page, 1102)->isEnabled());
        EXPECT_FALSE(GetDlgItem(page, 1103)->isEnabled());
        EXPECT_DOUBLE_EQ(page->Diagram()->m_dA2, g.a2);
    }
    Choose(page, 1100, 2);
    // The displayed text carries a star after the number, so a comparison with plain "140" would
    // fail.
    EXPECT_EQ(TextOf(page, 1102), "140*");
    // F3: the recommended group; the characteristic follows only when a group is chosen
    EXPECT_EQ(TextOf(page, 1290), QString::fromUtf8("Nach DIN4795 NLV-Gruppe 1 empfohlen."));
    PressKey(page, 1100, Qt::Key_F3);
    EXPECT_EQ(nl.m_NLGruppe.GetValue(), 0);
    EXPECT_EQ(Item<QComboBox>(page, 1100)->currentIndex(), 0);
    // Group 1 would give 400, so 140 shows that F3 changed the group and left the characteristic
    // of group 3 in place.
    EXPECT_DOUBLE_EQ(nl.m_a1.GetValue(), 140.0);
    // F3 left group 1 beside the values of group 3. Choosing group 3 again brings both into line
    // before the switch to own input.
    Choose(page, 1100, 2);
    Choose(page, 1100, 6); // "Eingabe"
    EXPECT_TRUE(GetDlgItem(page, 1102)->isEnabled());
    EXPECT_TRUE(GetDlgItem(page, 1103)->isEnabled());
    // Own input starts from the last group's numbers; what changes is the state, from WS_PROGRAMM
    // to WS_EINGABE, and that the fields can be edited.
    EXPECT_DOUBLE_EQ(nl.m_a1.GetValue(), 140.0);
    EXPECT_DOUBLE_EQ(nl.m_a2.GetValue(), 11400.0);
    EXPECT_EQ(nl.m_a1.GetState(), WS_EINGABE);
    EXPECT_EQ(nl.m_a2.GetState(), WS_EINGABE);
    // a typed factor moves the diagram's point
    TypeInto(page, 1103, "9000");
    EXPECT_DOUBLE_EQ(page->Diagram()->m_dA2, 9000.0);
    SavePicture(*t.host->master, "nlv_page");
    EXPECT_TRUE(t.dialogs.Messages().empty());
}

TEST(CDlgNLV, AListedDeviceWarnsOutsideItsGroups) {
    // The record goes into the table during the setup, before the page is opened, because the
    // page's list of makers is expected to contain it already.
    PageTest t("[Global]\r\n", [](COrvalinDoc &doc) {
        AddRecord(*theDatenbank.ZETAZUB, {{"HERSTELLER", "Lufttechnik"},
                                          {"BEZ", "NLV Z 2-4"},
                                          {"ZOFFEN", "2"},
                                          {"ZZU", "4"},
                                          {"TYP", "3"}});
        WithDevice(0, 0, 0)(doc);
    });
    auto *page = t.host->Open<orvui::CDlgNLV>(&t.doc.NebenLuft());
    ASSERT_NE(page, nullptr);
    auto *makers = Item<QComboBox>(page, 1215);
    // free entry, the shipped maker-neutral devices and the test's maker
    ASSERT_EQ(makers->count(), 3);
    EXPECT_EQ(makers->itemText(0), "freie Eingabe");
    // The maker is chosen by its text, so the test does not depend on the row in which the new
    // record is listed.
    Choose(page, 1215, QString("Lufttechnik"));
    Choose(page, 1216, 0);
    EXPECT_EQ(TextOf(page, 1291), QString::fromUtf8("Einsatzbereich gewählter NLV: Gruppe 2 bis 4."));
    const std::string warning =
        "Möglicherweise ist die von Ihnen gewählte NLV für den geplanten Einsatz nicht "
        "geeignet.\nÜberprüfen Sie die ausgewählte Gruppe bzw. die gewählte NLV.";
    // Messages are counted from here, so whatever the choice of maker and type may have raised
    // does not disturb the comparison.
    const size_t before = t.dialogs.Messages().size();
    Choose(page, 1100, 2); // group 3: inside
    EXPECT_EQ(t.dialogs.Messages().size(), before);
    // The list counts from 0 and the range from 1: row 4 is group 5, above the upper limit 4, and
    // adds exactly one message. Row 2 above is group 3, within 2 to 4.
    Choose(page, 1100, 4); // group 5: outside
    ASSERT_EQ(t.dialogs.Messages().size(), before + 1);
    EXPECT_EQ(t.dialogs.Messages().back(), warning.c_str());
    SavePicture(*t.host->master, "nlv_listed");

    // free entry: no range, no warning
    Choose(page, 1215, 0);
    EXPECT_EQ(TextOf(page, 1291), "");
    Choose(page, 1100, 4);
    // Group 5 raised the warning for the listed device; with free entry the same choice must leave
    // the count where it was.
    EXPECT_EQ(t.dialogs.Messages().size(), before + 1);
}

TEST(CDlgNLV, TheShippedTablesOfferADeviceOfEachGroup) {
    PageTest t("[Global]\r\n", WithDevice(0, 0, 0));
    auto *page = t.host->Open<orvui::CDlgNLV>(&t.doc.NebenLuft());
    ASSERT_NE(page, nullptr);
    auto *makers = Item<QComboBox>(page, 1215);
    // Two entries are free entry and the maker-neutral devices. A further maker in the shipped
    // table would change this count and the row chosen below.
    ASSERT_EQ(makers->count(), 2);
    EXPECT_EQ(makers->itemText(1), "Herstellerneutral");
    Choose(page, 1215, 1);
    auto *types = Item<QComboBox>(page, 1216);
    ASSERT_EQ(types->count(), 6);
    // each device is made for its own group only
    for (int g = 1; g <= 6; ++g) {
        // g is the group's number, so the row is g - 1: for g = 3 row 2 is chosen and the range
        // must read "Gruppe 3 bis 3".
        SCOPED_TRACE(g);
        EXPECT_EQ(types->itemText(g - 1), QString("NLV Gruppe %1 (DIN 4795)").arg(g));
        Choose(page, 1216, g - 1);
        // A single arg call replaces both occurrences of %1, which gives the same lower and upper
        // limit.
        EXPECT_EQ(TextOf(page, 1291),
                  QString::fromUtf8("Einsatzbereich gewählter NLV: Gruppe %1 bis %1.").arg(g));
    }
    SavePicture(*t.host->master, "nlv_shipped");
}

TEST(CDlgNLV, ThePositionsFollowTheSections) {
    // Each case gives the sections, the codes expected for them, and the stored position with its
    // text. The first case stores code 5 in a list of two rows, so the right text appears only if
    // the selection goes by code and not by row.
    const struct {
        int absVerb, absSchorn;
        std::vector<int> codes;
        int ort;
        const char *shown;
    } cases[] = {{-1, 0, {0, 5}, 5, "Abgasanlage, Abschnitt 1 und 2"},
                 {0, 0, {0, 1, 3, 4, 5}, 0, "hinter Feuerstätte"},
                 {2, 2, {0, 1, 2, 3, 4, 5, 6}, 4, "Abgasanlage, oberhalb Eintritt Verbindungsstück"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.absVerb);
        // Every case gets a project and page of its own, since the sections are fixed by the
        // setup.
        PageTest t("[Global]\r\n", WithDevice(c.ort, c.absVerb, c.absSchorn));
        auto *page = t.host->Open<orvui::CDlgNLV>(&t.doc.NebenLuft());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Codes(page), c.codes);
        EXPECT_EQ(TextOf(page, 1217), QString::fromUtf8(c.shown));
    }
}

TEST(CDlgNLV, APositionBetweenSectionsFillsTheSplitAndAddsItsItem) {
    PageTest t("[Global]\r\n", [](COrvalinDoc &doc) {
        WithDevice(0, 0, 0)(doc);
        // Length and height differ, 1.5 and 0.5, so a mix-up of the two in the split would show.
        CVerb *v = doc.Verb().GetAt(0);
        v->m_L.SetValue(1.5);
        v->m_H.SetValue(0.5);
        v->SetOwnerStatus(VRQ_OK);
    });
    auto *page = t.host->Open<orvui::CDlgNLV>(&t.doc.NebenLuft());
    ASSERT_NE(page, nullptr);
    // Position 0 lies behind the heat generator and splits nothing, so the item must be missing
    // before the choice below creates it.
    EXPECT_FALSE(HasLage(t));
    Choose(page, 1217, 1); // code 1: connecting piece, sections 1 and 2; there is no section 2
    orvui::CDlgSplittRohr *split = page->SplitWindow();
    ASSERT_NE(split, nullptr);
    const CDlgSplittRohr &d = split->GetData();
    // The existing section fills the part before the device and the absent one counts as zero. The
    // totals are therefore 1.5 + 0 = 1.5 for the length and 0.5 + 0 = 0.5 for the height.
    EXPECT_DOUBLE_EQ(d.m_l1.GetValue(), 1.5);
    EXPECT_DOUBLE_EQ(d.m_h1.GetValue(), 0.5);
    EXPECT_DOUBLE_EQ(d.m_l2.GetValue(), 0.0);
    EXPECT_DOUBLE_EQ(d.m_h2.GetValue(), 0.0);
    EXPECT_DOUBLE_EQ(d.m_dL, 1.5);
    EXPECT_DOUBLE_EQ(d.m_dH, 0.5);
    EXPECT_FALSE(d.m_bSchorn);
    EXPECT_EQ(split->List(false)->count(), 0);
    EXPECT_TRUE(HasLage(t));
    // back behind the heat generator: the item goes
    Choose(page, 1217, 0);
    EXPECT_FALSE(HasLage(t));
    Choose(page, 1217, 1);
    EXPECT_TRUE(HasLage(t));
    // the item leads to the split page
    QTreeWidgetItem *lage = DeviceItem(t)->child(0);
    t.host->master->Tree()->setCurrentItem(lage);
    Pump();
    EXPECT_EQ(t.host->Shown(), split);
    SavePicture(*t.host->master, "nlv_lage");
}

// Runs the same two chimney sections twice and varies only the status of the second. With
// VRQ_FEHLER the split page starts from the first section's values, with VRQ_OK from the second's
// own.
TEST(CDlgNLV, ASectionAfterWithProblemsStartsFromTheSectionBefore) {
    for (int statusAfter : {VRQ_FEHLER, VRQ_OK}) {
        SCOPED_TRACE(statusAfter);
        PageTest t("[Global]\r\n", [statusAfter](COrvalinDoc &doc) {
            WithDevice(5, 0, 1)(doc);
            // A fatal assertion inside the lambda leaves only the lambda; the test itself carries
            // on after it.
            ASSERT_GE(doc.Schorn().GetSize(), 2);
            CSchorn *s1 = doc.Schorn().GetAt(0);
            CSchorn *s2 = doc.Schorn().GetAt(1);
            s1->m_L.SetValue(4.0);
            s1->m_H.SetValue(4.0); // vertical sections: the height is the length
            // The diameters 0.2 and 0.3 differ so that the result reveals which section the values
            // came from.
            s1->m_Dh.SetValue(0.2);
            s1->SetOwnerStatus(VRQ_OK);
            s2->m_L.SetValue(3.0);
            s2->m_H.SetValue(3.0);
            s2->m_Dh.SetValue(0.3);
            s2->SetOwnerStatus(statusAfter);
        });
        auto *page = t.host->Open<orvui::CDlgNLV>(&t.doc.NebenLuft());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->m_pStandIn ? static_cast<::CDlgNLV *>(page->m_pStandIn)->m_nOrt : -1, 5);
        ASSERT_TRUE(HasLage(t));
        // The identifiers are noted before the pages are left, because taking values from the
        // first section must not replace the second section's own identity.
        const int id1 = t.doc.Schorn().GetAt(1)->GetId1(), id2 = t.doc.Schorn().GetAt(1)->GetId2();
        // the device itself is taken over unchanged
        t.doc.NebenLuft().CopyFrom(page->Device());
        // The flag is cleared after the device is copied, so a modified document at the end can
        // only come from leaving the two pages.
        t.doc.SetModifiedFlag(false);
        t.host->Press(1); // on to the split page
        EXPECT_NE(dynamic_cast<orvui::CDlgSplittRohr *>(t.host->Shown()), nullptr);
        t.host->Press(1); // on to the next object: the device takes its pages over
        CSchorn *s2 = t.doc.Schorn().GetAt(1);
        // Length and height stay at 3.0 in both runs; the first section's 4.0 must not be carried
        // over with its other values.
        EXPECT_DOUBLE_EQ(s2->m_L.GetValue(), 3.0);
        EXPECT_DOUBLE_EQ(s2->m_H.GetValue(), 3.0);
        EXPECT_EQ(s2->GetId1(), id1);
        EXPECT_EQ(s2->GetId2(), id2);
        if (statusAfter == VRQ_FEHLER) {
            // The stored 0.3 gives way to the first section's 0.2, and this counts as a change to
            // the document.
            EXPECT_DOUBLE_EQ(s2->m_Dh.GetValue(), 0.2) << "the values of the section before";
            EXPECT_TRUE(t.doc.IsModified());
        } else {
            EXPECT_DOUBLE_EQ(s2->m_Dh.GetValue(), 0.3);
            EXPECT_FALSE(t.doc.IsModified()) << "an unchanged split changes nothing";
        }
    }
}

TEST(CDlgNLV, OpeningThePageAgainKeepsTheListedDeviceAndItsGroup) {
    PageTest t("[Global]\r\n", WithDevice(0, 0, 0));
    auto *page = t.host->Open<orvui::CDlgNLV>(&t.doc.NebenLuft());
    ASSERT_NE(page, nullptr);
    Choose(page, 1215, QString("Herstellerneutral"));
    Choose(page, 1216, QString("NLV Gruppe 3 (DIN 4795)"));
    // The type and the group are chosen separately: "Gruppe 3" in the device's name corresponds to
    // row 2 here.
    Choose(page, 1100, 2);
    t.host->Press(1);
    // This refers to the document's device, not the page's copy, so the checks after each Press
    // see what was really stored.
    const CNebenLuft &nl = t.doc.NebenLuft();
    ASSERT_EQ(nl.m_Typ.GetValue(), CString("NLV Gruppe 3 (DIN 4795)"));
    ASSERT_EQ(nl.m_NLGruppe.GetValue(), 2);
    // a visit without a change: the page shows what is stored and leaves it as it was
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        page = t.host->Open<orvui::CDlgNLV>(&t.doc.NebenLuft());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(TextOf(page, 1216), QString("NLV Gruppe 3 (DIN 4795)"));
        EXPECT_EQ(Item<QComboBox>(page, 1100)->currentIndex(), 2);
        EXPECT_EQ(TextOf(page, 1102), "140*");
        t.host->Press(1);
        EXPECT_EQ(nl.m_Hersteller.GetValue(), CString("Herstellerneutral"));
        EXPECT_EQ(nl.m_Typ.GetValue(), CString("NLV Gruppe 3 (DIN 4795)"));
        EXPECT_EQ(nl.m_NLGruppe.GetValue(), 2);
        EXPECT_DOUBLE_EQ(nl.m_a1.GetValue(), 140.0);
        EXPECT_DOUBLE_EQ(nl.m_a2.GetValue(), 11400.0);
    }
}

// A device whose a0 a file holds as no number, with its page left complete: the calculate
// command's check refuses it, and the page it leads to opens with the field marked and its
// message in the prompt line; the field shows what the file holds, and a number typed there
// takes its place.
TEST(CDlgNLV, ASettingThatIsNoNumberIsNamedOnThePageTheCheckLeadsTo) {
    PageTest t("[Global]\r\n", [](COrvalinDoc &doc) {
        WithDevice(4, 0, 0)(doc);
        // every page before the device's left complete
        doc.AufBauE().GetGrunddaten().SetOwnerStatus(VRQ_OK);
        doc.AufRaum().SetOwnerStatus(VRQ_OK);
        // Modules that are not a CVRQBase have no status to set and are passed over by the cast.
        // With the rest complete, the refusal below can be traced to the device.
        for (CModul *m : doc.GetModulListe())
            if (auto *owner = dynamic_cast<CVRQBase *>(m))
                owner->SetOwnerStatus(VRQ_OK);
        // Minus infinity is a double that can be stored but is no usable setting, so the check has
        // something to refuse although the field is not empty.
        doc.NebenLuft().m_a0.SetValue(-std::numeric_limits<double>::infinity());
    });
    t.host->master->hide();
    EXPECT_FALSE(CInputCheck::CheckInputs(t.doc));
    ASSERT_EQ(t.dialogs.Messages().size(), 1u);
    EXPECT_EQ(t.dialogs.Messages().back(), "Eingabe fehlerhaft oder unvollständig.");
    EXPECT_EQ(t.doc.NebenLuft().GetOwnerStatus(), VRQ_FEHLER);
    t.host->master->show();
    auto *page = t.host->Open<orvui::CDlgNLV>(&t.doc.NebenLuft());
    ASSERT_NE(page, nullptr);
    Pump();
    const std::vector<int> &marked = page->GetErrorList();
    // The list holds control numbers; 1101 is the field of a0, the same one that is read and typed
    // into below.
    EXPECT_NE(std::find(marked.begin(), marked.end(), 1101), marked.end());
    CPromptMessage *prompt = t.host->master->GetPrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->GetKind(), 1);
    // Position 0 means that the message begins with the field's name; the rest of its wording is
    // left open.
    EXPECT_EQ(prompt->GetText().Find("min. Einstelldruck"), 0) << prompt->GetText().c_str();
    EXPECT_EQ(TextOf(page, 1101), "-inf*");
    SavePicture(*t.host->master, "nlv_a0_no_number");
    TypeInto(page, 1101, "12");
    t.host->Press(1);
    // The typed value reaches the document when the page is left with Press, and the device's
    // status goes from VRQ_FEHLER back to VRQ_OK with it.
    EXPECT_EQ(t.doc.NebenLuft().m_a0.GetValue(), 12.0);
    EXPECT_EQ(t.doc.NebenLuft().GetOwnerStatus(), VRQ_OK);
}
