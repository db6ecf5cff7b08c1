// The measures sheet of multiple occupancy: general flags bound directly, the appliance's four
// measures chosen by a click into the sketch and kept per appliance.
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "ResultsTestSupport.h"
#include "model/CAufBauSkizze.h"
#include "platform/qt/MessageRouter.h"
#include "platform/qt/WindowText.h"
#include "results/CPgeMsn_P.h"
#include "results/CPgeMsn_T.h"
#include "results/CPgeMsn_W.h"
#include "results/CShtMassnahme_MF.h"
#include "uilib/CSmallWindows.h"

using namespace orvtest;

namespace {

CVRQBitmapButton *Button(QWidget *w, int id) {
    return dynamic_cast<CVRQBitmapButton *>(GetDlgItem(w, id));
}

struct MassnahmeMFProject {
    DocumentTestEnv env;
    bool app = (EnsureQtApp(), true);
    COrvalinDoc doc;
    MassnahmeMFProject() {
        const std::string path =
            std::string(ORV_SOURCE_DIR) + "/examples/Mehrfachbelegung-3-Feuerstaetten.ov3";
        EXPECT_TRUE(doc.OnOpenDocument(path.c_str()));
    }
};

// The centre of the sketch box of an appliance, in the sketch window.
QPoint BoxCentre(CAufBauE &a, int belegung, int geraet) {
    CSkizzeRechteck r;
    EXPECT_TRUE(CAufBauSkizze::GetSketchRect(a, &r, belegung, geraet)) << belegung << "." << geraet;
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

} // namespace

TEST(CShtMassnahme_MF, AnotherApplianceThenOkKeepsBothChoices) {
    MassnahmeMFProject p;
    CAufBauE &a = p.doc.AufBauE();
    ASSERT_GE(a.GetAnzahl(1), 1) << "the example has an appliance on its second occupancy";
    COpti_M opti;
    for (int k = 0; k < 4; ++k) {
        *opti.Zelle(k, 0, 0) = 0;
        *opti.Zelle(k, 1, 0) = 0;
    }
    *opti.Zelle(2, 1, 0) = -1; // no cross-section measure for 2.1
    opti.m_Allgemein[0] = 0;
    opti.m_Temperatur[4] = 0;
    opti.m_Geschwindigkeit[2] = 1;

    OnNextModalWindow<CShtMassnahme_MF>([&a](CShtMassnahme_MF *sheet) {
        CPgeMsn_P *page = sheet->m_pPageP;
        EXPECT_EQ(static_cast<QPushButton *>(GetDlgItem(sheet, 1))->text(), QString::fromUtf8("&Lösung"));
        EXPECT_EQ(GetWindowText(GetDlgItem(page, 1311)), "feuerstättenpezifische Maßnahmen (1.1)");
        QApplication::processEvents();
        SavePicture(*sheet, "CShtMassnahme_MF_Druck");
        // 1.1: damper and effective height chosen
        QTest::mouseClick(Button(page, 1494), Qt::LeftButton);
        QTest::mouseClick(Button(page, 1493), Qt::LeftButton);
        QTest::mouseClick(Button(page, 1482), Qt::LeftButton);
        // a click beside every appliance keeps the selection
        QTest::mouseClick(page->m_pSkizze, Qt::LeftButton, {}, QPoint(1, 1));
        EXPECT_EQ(page->m_nGeraet, 1);
        // 2.1: its cross-section measure is not offered; insulation chosen
        QTest::mouseClick(page->m_pSkizze, Qt::LeftButton, {}, BoxCentre(a, 2, 1));
        EXPECT_EQ(page->m_nBelegung, 2);
        EXPECT_EQ(page->m_nGeraet, 1);
        EXPECT_EQ(GetWindowText(GetDlgItem(page, 1311)), "feuerstättenpezifische Maßnahmen (2.1)");
        EXPECT_FALSE(Button(page, 1492)->isEnabled());
        EXPECT_EQ(Button(page, 1494)->m_bPressed, 0) << "the buttons show the new appliance";
        QTest::mouseClick(Button(page, 1488), Qt::LeftButton);
        SavePicture(*sheet, "CShtMassnahme_MF_Druck_2_1");
        // the temperature page, then OK there: the pressure page's appliance is still taken
        sheet->m_pTabs->setCurrentIndex(1);
        QTest::mouseClick(Button(sheet->m_pPageT, 1494), Qt::LeftButton);
        SavePicture(*sheet, "CShtMassnahme_MF_Temperatur");
        sheet->m_pTabs->setCurrentIndex(2);
        SavePicture(*sheet, "CShtMassnahme_MF_Geschwindigkeit");
        SendMessage(sheet, WM_COMMAND, 1, 0);
    });
    ASSERT_TRUE(RunMassnahmeMF(nullptr, opti, &a));
    EXPECT_EQ(opti.m_Allgemein[0], 1);
    EXPECT_EQ(opti.m_Temperatur[4], 1);
    EXPECT_EQ(opti.m_Geschwindigkeit[2], 1);
    const int expected11[4] = {1, 0, 0, 1}, expected21[4] = {0, 1, -1, 0};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(*opti.Zelle(k, 0, 0), expected11[k]) << "matrix " << k + 1;
        EXPECT_EQ(*opti.Zelle(k, 1, 0), expected21[k]) << "matrix " << k + 1;
    }
}

TEST(CShtMassnahme_MF, CancelDiscardsTheChoice) {
    MassnahmeMFProject p;
    COpti_M opti;
    *opti.Zelle(0, 0, 0) = 0;
    opti.m_Allgemein[1] = 0;
    COpti_M before;
    before.CopyFrom(opti);
    OnNextModalWindow<CShtMassnahme_MF>([](CShtMassnahme_MF *sheet) {
        QTest::mouseClick(Button(sheet->m_pPageP, 1494), Qt::LeftButton);
        QTest::mouseClick(Button(sheet->m_pPageP, 1483), Qt::LeftButton);
        SendMessage(sheet, WM_COMMAND, 2, 0);
    });
    EXPECT_FALSE(RunMassnahmeMF(nullptr, opti, &p.doc.AufBauE()));
    EXPECT_TRUE(opti == before);
}
