// Addresses through the windows: a client entered into the address database from the project
// page, found again by the name search, put on the project as its recipient; the user's own
// address given through "Anwender..."; both on the printed report.

#include <QListWidget>

#include "Scenario567Support.h"
#include "dbdialogs/CDlgAdrSuche.h"
#include "dbdialogs/CDlgAdrV2.h"
#include "dbdialogs/CDlgAnwender.h"
#include "settings/AppGlobals.h"

namespace Scenario5AddressesTest {

using namespace s567;

namespace {

void Click(QWidget *window, int id) {
    auto *b = dynamic_cast<QAbstractButton *>(GetDlgItem(window, id));
    ASSERT_NE(b, nullptr) << "no button " << id;
    ASSERT_TRUE(b->isEnabled()) << "button " << id << " greyed";
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
}

QString Text(QWidget *window, int id) {
    auto *edit = dynamic_cast<QLineEdit *>(GetDlgItem(window, id));
    return edit ? edit->text() : QString("<kein Feld>");
}

const QString kClient = QString::fromUtf8("Heizungsbau Käfer");

} // namespace

TEST(Scenario5Addresses, ClientEnteredFoundByTheSearchPutOnTheProjectAndTheUsersOwnAddress) {
    ProgramFolder folder;
    // the tables of an installation of its own: the client goes into its address table
    std::filesystem::copy(ORV_DATA_BUILD_DIR, folder.File("data"), std::filesystem::copy_options::recursive);
    theApp.WriteProfileString("Datenbank", "Pfad", folder.File("data").c_str());
    ResetDatabaseFolderCache();
    Program app(folder, "Einzelbelegung-Gaskessel.ov1");
    ASSERT_TRUE(app.ok);
    COrvalinDoc &doc = *app.Doc();

    ASSERT_TRUE(app.Menu(ID_PROJEKTDATEN));
    auto *page = Shown<orvui::CDlgProjektV2>(app.Frame());
    ASSERT_NE(page, nullptr);
    TypeInto(page, orvui::CDlgProjekt::IDC_NUMMER, "K-2026-0005");

    // "Datenbank": a new address entered and stored, then found again by its name and taken
    // as the recipient
    bool addressSeen = false, searchSeen = false;
    int found = 0;
    OnNextModal<CDlgAdrV2>(
        [&](CDlgAdrV2 *dlg) {
            // another client first, so the search has one to pass over
            Click(dlg, CDlgAdr::IDC_NEU);
            TypeInto(dlg, CDlgAdr::IDC_NAME1, QString::fromUtf8("Sanitär Huber"));
            TypeInto(dlg, CDlgAdr::IDC_STRASSE, QString::fromUtf8("Bachgasse 1"));
            Click(dlg, CDlgAdr::IDC_SPEICH);
            Click(dlg, CDlgAdr::IDC_NEU);
            TypeInto(dlg, CDlgAdr::IDC_NAME1, kClient);
            TypeInto(dlg, CDlgAdr::IDC_NAME2, QString::fromUtf8("Inh. Margarete Käfer"));
            TypeInto(dlg, CDlgAdr::IDC_STRASSE, QString::fromUtf8("Lindenweg 4"));
            TypeInto(dlg, CDlgAdr::IDC_TELEFON, "0761 123456");
            TypeInto(dlg, CDlgAdrV2::IDC_EMAIL, "info@kaefer-heizung.de");
            Keep(dlg, "scenario5_address_new.png");
            Click(dlg, CDlgAdr::IDC_SPEICH);
            // the other client shown, so the search has to bring this one back
            Click(dlg, CDlgAdr::IDC_VORHER);
            EXPECT_EQ(Text(dlg, CDlgAdr::IDC_NAME1), QString::fromUtf8("Sanitär Huber"));
            OnNextModal<CDlgAdrSuche>(
                [&](CDlgAdrSuche *s) {
                    TypeInto(s, CDlgAdrSuche::IDC_SUCHTEXT, QString::fromUtf8("Käfer"));
                    Click(s, CDlgAdrSuche::IDC_SUCHEN);
                    Keep(s, "scenario5_address_search.png");
                    for (int i = 0; i < s->m_pList->count(); ++i)
                        if (s->m_pList->item(i)->text().contains(kClient)) {
                            ++found;
                            s->m_pList->setCurrentRow(i);
                        }
                    Click(s, 1);
                },
                &searchSeen);
            Click(dlg, CDlgAdr::IDC_SUCHE);
            EXPECT_EQ(Text(dlg, CDlgAdr::IDC_NAME1), kClient);
            Keep(dlg, "scenario5_address_found.png");
            Click(dlg, CDlgAdr::IDC_EMPFAENGER);
        },
        &addressSeen);
    Click(page, orvui::CDlgProjekt::IDC_DATENBANK);
    EXPECT_TRUE(addressSeen);
    EXPECT_TRUE(searchSeen);
    EXPECT_EQ(found, 1) << "the client stored once, found once";
    EXPECT_EQ(Text(page, orvui::CDlgProjekt::IDC_ENAME1), kClient);
    // the site is the client's too
    Click(page, orvui::CDlgProjektV2::IDC_NACH_STANDORT);
    Keep(page->window(), "scenario5_project_page.png");
    auto *master = Shown<COrvMasterDLG>(app.Frame());
    ASSERT_NE(master, nullptr);
    SendMessage(master, WM_COMMAND, 1, 0);
    QApplication::processEvents();

    const CProjekt &p = doc.Projekt();
    EXPECT_EQ(p.m_EName1.GetValue().str(), kClient.toStdString());
    EXPECT_EQ(p.m_EName2.GetValue().str(), "Inh. Margarete Käfer");
    EXPECT_EQ(p.m_EStrasse.GetValue().str(), "Lindenweg 4");
    EXPECT_EQ(p.m_ETel.GetValue().str(), "0761 123456");
    EXPECT_EQ(p.m_EEmail.GetValue().str(), "info@kaefer-heizung.de");
    EXPECT_EQ(p.m_SName1.GetValue().str(), kClient.toStdString());

    // the user's own address
    bool userSeen = false;
    OnNextModal<CDlgAnwender>(
        [&](CDlgAnwender *dlg) {
            TypeInto(dlg, 1038, QString::fromUtf8("Planungsbüro Zugluft"));
            TypeInto(dlg, 1040, QString::fromUtf8("Am Kaminweg 12"));
            TypeInto(dlg, 1041, "79100 Freiburg");
            Keep(dlg, "scenario5_user_address.png");
            Click(dlg, 1);
        },
        &userSeen);
    ASSERT_TRUE(app.Menu(ID_ANWENDER));
    EXPECT_TRUE(userSeen);
    EXPECT_EQ(theAnwender[0].str(), "Planungsbüro Zugluft");

    // both on the report
    ASSERT_TRUE(app.Menu(ID_BERECHNUNG));
    const std::string text = ExportPdf(app, folder.File("adressen.pdf"), "scenario5_options.png");
    EXPECT_NE(text.find("Planungsbüro Zugluft"), std::string::npos) << text;
    EXPECT_NE(text.find("Am Kaminweg 12"), std::string::npos) << text;
    EXPECT_NE(text.find(kClient.toStdString()), std::string::npos) << text;
    EXPECT_TRUE(folder.recorder.boxes.empty()) << folder.recorder.boxes[0].text.str();

    // the report by e-mail goes to the client's address
    MailStandIn mail(folder);
    folder.recorder.answers = {IDNO}; // the report only
    ASSERT_TRUE(app.Menu(ID_EMAIL_SENDEN));
    const std::vector<std::string> args = mail.Arguments();
    ASSERT_FALSE(args.empty());
    EXPECT_EQ(args.back(), "info@kaefer-heizung.de");
    EXPECT_EQ(std::count(args.begin(), args.end(), std::string("--attach")), 1);
}

} // namespace Scenario5AddressesTest
