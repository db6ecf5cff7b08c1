// The project-data page: the running number and the date of a new project, the list of
// editors, the places of a postcode, addresses stored and taken from the address database,
// recipient and site copied, the heights and the document's place on take-over, and the
// maker's modules as plugins: the chimney-sweep search and, in customer mode, the trade
// module's address book.
#include <dlfcn.h>

#include <QAbstractItemView>
#include <QDate>
#include <QGroupBox>
#include <filesystem>

#include "PageTestSupport.h"
#include "dbdialogs/CDlgAdr.h"
#include "dbdialogs/DbDialogTestSupport.h"
#include "dbdialogs/PlaceTestFixture.h"
#include "pages/CDlgProjektV2.h"
#include "platform/ext/AddressPlugins.h"
#include "platform/qt/WindowText.h"
#include "settings/COrvalinApp.h"
#include "settings/ProgramFolders.h"
#include "uilib/CMyComboBox.h"
#include "uilib/VrqMessages.h"
#include "values/CPlzOrtTable.h"

using namespace orvtest;
namespace fs = std::filesystem;

namespace {

// The document the page's take-over tells its place.
class RecordingDoc : public IDocInfoProvider {
public:
    // Answers each query with an empty result and keeps the number sent with code 82, so the tests
    // can check what the page told the document without needing a real one.
    CDocInfoResult QueryDocInfo(int code, CDocInfoArg b, double *) override {
        if (code == 82)
            places.push_back(b.n);
        return {};
    }
    // Kept in order of arrival, because the take-over test checks that the site's place comes
    // after the recipient's.
    std::vector<int> places;
};

// A program folder of the test's own whose plugin folder holds the named stand-ins; the test
// keeps each loaded, so what it told a stand-in lasts through the page's loading and freeing.
class ProgramFolderWith {
public:
    // Handles follow the order of the names, so the first name is plugin 0 for Fn. An empty list
    // still makes the plugin folder, which gives a program folder without modules.
    explicit ProgramFolderWith(std::initializer_list<const char *> plugins) {
        fs::create_directories(dir.path() / "plugins");
        for (const char *name : plugins) {
            const fs::path link = dir.path() / "plugins" / name;
            fs::create_symlink(fs::path(ORV_TEST_PLUGIN_DIR) / name, link);
            // The library is opened through the link and the handle held until the destructor. The
            // loader keeps one copy of a file however many paths lead to it, so the state set
            // through Fn is the one the page's own load sees.
            handles.push_back(dlopen(link.c_str(), RTLD_NOW));
            EXPECT_NE(handles.back(), nullptr) << dlerror();
        }
        SetProgramFolder(dir.path().c_str());
    }
    // The program folder is reset before the libraries are closed. The folder object itself goes
    // after this body, so the links still exist while the handles are released.
    ~ProgramFolderWith() {
        SetProgramFolder(CString());
        for (void *h : handles)
            if (h)
                dlclose(h);
    }
    // F must match the exported function's real signature, since nothing checks the cast. A name
    // the library doesn't export gives null, which is why the tests assert the pointers before
    // calling them.
    template <class F> F Fn(size_t plugin, const char *name) {
        return reinterpret_cast<F>(dlsym(handles.at(plugin), name));
    }
    TempDir dir;
    std::vector<void *> handles;
};

// The member order matters: scope takes the address of doc, so doc is built before it and
// destroyed after it. The project data lives here and not in the page, so a test can open several
// pages on the same data one after another.
struct PageEnv {
    explicit PageEnv(const std::string &ini = {}) : tables(ini), scope(theApp, &doc) {}
    ProgramTables tables;
    RecordingDoc doc;
    COrvalinApp::CCurrentDocScope scope;
    ::CDlgProjektV2 data{nullptr};
};

// Replaces the two modal dialogs with answers set beforehand, so a command that would open one
// runs straight through.
class TestPage : public orvui::CDlgProjektV2 {
public:
    using CDlgProjektV2::CDlgProjektV2;
    int addressResult = 2;
    long addressRecord = 0;
    long placeRecord = 0;
    // The page takes the address from the table's current record, so a choice is imitated by
    // moving the table before returning. Record 0 leaves the table where it is.
    int RunAddressDialog() override {
        if (addressRecord)
            theDatenbank.ADRESSE->Data().go(addressRecord);
        return addressResult;
    }
    // Record 0 stands for a search closed without a choice and returns 2. Any other record is
    // handed back with result 1.
    int RunPlaceSearch(long &record) override {
        record = placeRecord;
        return placeRecord ? 1 : 2;
    }
};

// setText clears Qt's modified flag, so the flag is set afterwards to make the text count as
// typed. No message is sent: a test that wants the field's follow-up work sends WM_VRQ_VALUEEDITED
// itself. A failed assertion ends this helper but not the calling test.
void Type(QWidget *page, int id, const char *text) {
    auto *edit = dynamic_cast<CParsedEdit *>(GetDlgItem(page, id));
    ASSERT_NE(edit, nullptr) << id;
    edit->setText(QString::fromUtf8(text));
    edit->setModified(true);
}

// Reads what the control shows, not the project value, so a test can check that both agree.
QString Text(QWidget *page, int id) {
    return QString::fromUtf8(GetWindowText(GetDlgItem(page, id)).c_str());
}

// The order matters: Freiburg must precede Au for the test of the first place of 79098, and Au
// must be record 2 for the place search. The IDs 11 to 13 are what the document is told, and GEOH
// supplies the heights.
void FillPlaces() {
    CPlzOrtTable &p = *theDatenbank.PLZORT;
    AddRecord(p, {{"PLZ", "79098"}, {"ORT", "Freiburg"}, {"LAND", "D"}, {"GEOH", "278"}, {"ID", "11"}});
    AddRecord(p, {{"PLZ", "79098"}, {"ORT", "Au"}, {"LAND", "D"}, {"GEOH", "350"}, {"ID", "12"}});
    AddRecord(p, {{"PLZ", "01067"}, {"ORT", "Dresden"}, {"LAND", "D"}, {"GEOH", "113"}, {"ID", "13"}});
}

} // namespace

TEST(CDlgProjektV2, NewProjectGetsTheNextNumberAndTodaysDate) {
    PageEnv env("[Projekt]\nNr=1\nLfdNr=41\n[Bearbeiter]\nLetzter=Anna\n");
    {
        TestPage page(env.data);
        page.show();
        EXPECT_EQ(Text(&page, 1203), "42");
        // The counter is written back as soon as the page has been shown: 41 in the settings
        // becomes 42, without any take-over.
        EXPECT_EQ(theApp.GetProfileInt("Projekt", "LfdNr", 0), 42);
        const QDate today = QDate::currentDate();
        EXPECT_EQ(Text(&page, 1205),
                  QString::asprintf("%02d.%02d.%04d", today.day(), today.month(), today.year()));
        EXPECT_EQ(env.data.GetProjekt().m_Bearbeiter.GetValue(), "Anna") << "the last editor";
        SavePicture(page, "CDlgProjektV2");
    }
    // a project with a date: nothing changes
    env.data.GetProjekt().m_Nummer.SetValue("P-7");
    // With a date set, the second page must leave the counter alone. A page that numbered again
    // would show 43 instead of P-7.
    env.data.GetProjekt().m_Datum.SetValue("01.02.2003");
    TestPage again(env.data);
    again.show();
    EXPECT_EQ(Text(&again, 1203), "P-7");
    EXPECT_EQ(Text(&again, 1205), "01.02.2003");
    EXPECT_EQ(theApp.GetProfileInt("Projekt", "LfdNr", 0), 42);
}

TEST(CDlgProjektV2, EditorsAreListedOnceWhateverTheirCase) {
    PageEnv env("[Bearbeiter]\n0=Schulz\n1=Meierhof\n");
    TestPage page(env.data);
    page.show();
    auto *combo = dynamic_cast<CMyComboBox *>(GetDlgItem(&page, 1215));
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), "Meierhof") << "sorted";
    // Meier is another editor than Meierhof
    combo->setEditText("Meier");
    // Closing merges the typed name and writes the whole list back in sorted order, so Schulz
    // moves from entry 0 to entry 2. Meier is the beginning of Meierhof, so comparing only the
    // beginning of the names would lose it.
    page.CloseWithResult();
    EXPECT_EQ(theApp.GetProfileString("Bearbeiter", "0", ""), "Meier");
    EXPECT_EQ(theApp.GetProfileString("Bearbeiter", "1", ""), "Meierhof");
    EXPECT_EQ(theApp.GetProfileString("Bearbeiter", "2", ""), "Schulz");
    EXPECT_EQ(theApp.GetProfileString("Bearbeiter", "Letzter", ""), "Meier");
    // the same name in other letters is listed already
    combo->setEditText("SCHULZ");
    // SCHULZ matches Schulz without regard to case, so no entry 3 appears, yet Letzter takes the
    // spelling just typed.
    env.data.TakeOverEntries(); // the project's take-over runs the page's step
    EXPECT_EQ(theApp.GetProfileString("Bearbeiter", "3", ""), "");
    EXPECT_EQ(theApp.GetProfileString("Bearbeiter", "Letzter", ""), "SCHULZ");
    EXPECT_TRUE(page.isVisible()) << "the step leaves the page to the master dialog";
}

TEST(CDlgProjektV2, PostcodesFillPlacesAndTakeOverGivesHeightsAndTheSitesPlace) {
    PageEnv env;
    FillPlaces();
    TestPage page(env.data);
    page.show();
    CProjekt &p = env.data.GetProjekt();
    Type(&page, 1544, "79098");
    // The message stands for leaving the field. Its parameter names the edited value, which tells
    // the page whether the recipient's or the site's places are to be filled.
    SendMessage(&page, WM_VRQ_VALUEEDITED, 0, ValueParam(&p.m_EPlz));
    EXPECT_EQ(p.m_EOrt.GetValue(), "Freiburg") << "the first place of the postcode";
    EXPECT_EQ(page.m_pEOrt->count(), 2);
    EXPECT_GE(page.m_pEOrt->view()->minimumWidth(),
              page.m_pEOrt->view()->fontMetrics().horizontalAdvance("Freiburg"))
        << "the open list shows a place whole, however narrow the field";
    // a typed place stays
    page.m_pSOrt->setEditText("Au");
    Type(&page, 1545, "01067");
    SendMessage(&page, WM_VRQ_VALUEEDITED, 0, ValueParam(&p.m_SPlz));
    // Dresden is the one place listed for 01067, but the field already held Au, so the list
    // changes and the text doesn't.
    EXPECT_EQ(p.m_SOrt.GetValue(), "Au");
    EXPECT_EQ(page.m_pSOrt->count(), 1);

    // unknown site: -99, and only the recipient's place reaches the document
    page.CloseWithResult();
    EXPECT_EQ(p.m_dEHoehe, 278);
    // Au exists in the table, but under 79098. Together with 01067 it matches no record, so
    // postcode and place have to fit each other before a height is given.
    EXPECT_EQ(p.m_dSHoehe, -99);
    EXPECT_EQ(env.doc.places, std::vector<int>{11});
    // both known: the site's place wins
    env.doc.places.clear();
    page.m_pSOrt->setEditText("Dresden");
    page.CloseWithResult();
    EXPECT_EQ(p.m_dSHoehe, 113);
    // The recipient's place is told first and the site's second, so a document that keeps the last
    // number ends up with 13.
    EXPECT_EQ(env.doc.places, (std::vector<int>{11, 13}));

    // F4 on a postcode: place and postcode of the place chosen
    page.placeRecord = 2;
    // Record 2 is Au with 79098, so the choice replaces both the typed Dresden and the typed
    // 01067, in the project and in the field.
    SendMessage(&page, WM_VRQ_SELECTION, 0, ValueParam(&p.m_SPlz));
    EXPECT_EQ(p.m_SOrt.GetValue(), "Au");
    EXPECT_EQ(p.m_SPlz.GetValue(), "79098");
    EXPECT_EQ(Text(&page, 1545), "79098");
    // A name has no selection of places, and the page answers the message with 0.
    EXPECT_EQ(SendMessage(&page, WM_VRQ_SELECTION, 0, ValueParam(&p.m_EName1)), 0);
}

TEST(CDlgProjektV2, AddressesStoredTakenAndCopied) {
    PageEnv env;
    TestPage page(env.data);
    page.show();
    CProjekt &p = env.data.GetProjekt();
    Type(&page, 1207, "Meier GmbH");
    Type(&page, 1209, "Hauptstr. 1");
    Type(&page, 1544, "79098");
    Type(&page, 1212, "0761 1");
    Type(&page, 1558, "info@meier.example");
    // twice: two records, nothing checks for the first
    page.OnCommand(1441);
    // Command 1441 stores the recipient. The two calls make records 1 and 2, which the record
    // numbers below rely on.
    page.OnCommand(1441);
    // recipient to site and back
    page.OnCommand(1553);
    EXPECT_EQ(Text(&page, 1217), "Meier GmbH");
    EXPECT_EQ(Text(&page, 1545), "79098");
    Type(&page, 1217, "Baustelle Nord");
    // 1442 stores the site as record 3. By now the site has its own name but still the street
    // copied from the recipient.
    page.OnCommand(1442);
    page.OnCommand(1554);
    EXPECT_EQ(p.m_EName1.GetValue(), "Baustelle Nord");
    EXPECT_EQ(p.m_ETel.GetValue(), "0761 1") << "the copy leaves the contact data";
    EXPECT_EQ(env.tables.Names(), (std::vector<std::string>{"Meier GmbH", "Meier GmbH", "Baustelle Nord"}));
    CAdresseTable &t = env.tables.Adressen();
    // The field reads below refer to the table's current record, so the table has to be moved
    // first.
    ASSERT_EQ(t.Data().go(1), r4success);
    EXPECT_EQ(ReadFieldTrimmed(t.NAME1_SOUN), MakeSoundKey("Meier GmbH"));
    EXPECT_EQ(ReadFieldTrimmed(t.TELEFON), "0761 1");
    EXPECT_EQ(ReadFieldTrimmed(t.EMAIL), "info@meier.example");
    ASSERT_EQ(t.Data().go(3), r4success);
    EXPECT_EQ(ReadFieldTrimmed(t.TELEFON), "") << "a site has no contact data";
    EXPECT_EQ(ReadFieldTrimmed(t.STRASSE), "Hauptstr. 1");

    // the address dialog's current record as the site, then as the recipient
    AddRecord(t, {{"NAME1", "Kunde"},
                  {"NAME2", "Zwei"},
                  {"STRASSE", "Weg 3"},
                  {"PLZ", "01067"},
                  {"ORT", "Dresden"},
                  {"TELEFON", "0351"},
                  {"URL", "www.kunde.example"},
                  {"DUMMY", "R7"},
                  {"ANSPRECH", "Frau K."}});
    // The three stored addresses come first, so the record just added is number 4.
    page.addressRecord = 4;
    page.addressResult = CDlgAdr::IDC_STANDORT;
    page.OnCommand(1170);
    EXPECT_EQ(p.m_SName1.GetValue(), "Kunde");
    EXPECT_EQ(p.m_SOrt.GetValue(), "Dresden");
    // Taking the address as the site leaves the recipient as it was.
    EXPECT_EQ(p.m_EName1.GetValue(), "Baustelle Nord");
    page.addressResult = CDlgAdr::IDC_EMPFAENGER;
    page.OnCommand(1170);
    EXPECT_EQ(p.m_EName1.GetValue(), "Kunde");
    EXPECT_EQ(p.m_ETel.GetValue(), "0351");
    // Some fields go to values of another name: URL ends up in m_EZusatz and DUMMY in m_Rabatt.
    EXPECT_EQ(p.m_EZusatz.GetValue(), "www.kunde.example");
    EXPECT_EQ(p.m_Rabatt.GetValue(), "R7");
    EXPECT_EQ(p.m_EAnsprech.GetValue(), "Frau K.");
    EXPECT_EQ(Text(&page, 1211), QString::fromUtf8("Frau K."));
    // closed with "Schließen": nothing
    page.addressResult = 2;
    // The table is still moved, here to Meier GmbH, so this shows that the dialog's result decides
    // and not the current record.
    page.addressRecord = 1;
    page.OnCommand(1170);
    EXPECT_EQ(p.m_EName1.GetValue(), "Kunde");

    // the address table not usable
    theDatenbank.m_nError = 1;
    // With an error set the command reports it and stores nothing. The count below stays at 4: two
    // recipients, one site and the added customer.
    page.OnCommand(1441);
    theDatenbank.m_nError = 0;
    EXPECT_EQ(BoxTexts(env.tables.folder.ui).back(), "Fehler beim Öffnen der Adressdatenbank !");
    EXPECT_EQ(t.Data().recCount(), 4);
}

TEST(CDlgProjektV2, ChimneySweepSearchOnlyWithItsModule) {
    PageEnv env;
    {
        // The block ends this folder before the next one is set up. Otherwise its destructor would
        // reset the program folder while the second part still needs the module.
        ProgramFolderWith none({});
        TestPage page(env.data);
        page.show();
        EXPECT_FALSE(GetDlgItem(&page, 1561)->isVisible());
        page.OnCommand(1443); // no module: nothing, no message
        EXPECT_TRUE(env.tables.folder.ui.boxes.empty());
    }
    // Set up before the page is made, because the page shows the search controls only if it finds
    // the module.
    ProgramFolderWith folder({orv::ext::kChimneySweepPluginName});
    auto setAnswer = folder.Fn<void (*)(const char *)>(0, "TestLornfindSetAnswer");
    auto calls = folder.Fn<const char *(*)()>(0, "TestLornfindCalls");
    ASSERT_TRUE(setAnswer && calls);
    TestPage page(env.data);
    page.show();
    EXPECT_TRUE(GetDlgItem(&page, 1561)->isVisible());
    Type(&page, 1209, "Hauptstr. 1");
    Type(&page, 1544, "79098");
    page.m_pEOrt->setEditText("Freiburg");
    Type(&page, 1219, "Baustelle");
    Type(&page, 1545, "01067");
    // the site has no place: the recipient's address is searched; the empty answer
    setAnswer("");
    page.OnCommand(1443);
    // The site has a street and postcode but no place, and such an incomplete address isn't mixed
    // with the recipient's: all three parts come from the recipient.
    EXPECT_EQ(std::string(calls()), "79098|Freiburg|Hauptstr. 1|1024\n");
    EXPECT_EQ(page.m_pKaminfeger->toPlainText(), "");
    // The module's text is in a single-byte code page, where \xFC is ü. The project holds it as
    // UTF-8.
    setAnswer("Bezirksschornsteinfeger M\xFCller\r\nTel. 0351 1");
    page.m_pSOrt->setEditText("Dresden");
    page.OnCommand(1443);
    // The log grows with each call, so the first search is still in it and the second, now with a
    // complete site, follows.
    EXPECT_EQ(std::string(calls()), "79098|Freiburg|Hauptstr. 1|1024\n01067|Dresden|Baustelle|1024\n");
    EXPECT_EQ(env.data.GetProjekt().m_Verantwortlich, "Bezirksschornsteinfeger Müller\r\nTel. 0351 1");
    // The project keeps the line ends as \r\n, while Qt's text field gives them back as \n.
    EXPECT_EQ(page.m_pKaminfeger->toPlainText(),
              QString::fromUtf8("Bezirksschornsteinfeger Müller\nTel. 0351 1"));
}

TEST(CDlgProjektV2, CustomerModeUsesTheTradeModule) {
    PageEnv env;
    theDatenbank.m_nPelvamor = 1;
    // The customer mode sits in a global that other tests share. The destructor switches it off
    // even when an assertion leaves the test early.
    struct Reset {
        ~Reset() { theDatenbank.m_nPelvamor = 0; }
    } reset;
    {
        ProgramFolderWith none({});
        TestPage page(env.data);
        page.show();
        EXPECT_FALSE(GetDlgItem(&page, 1442)->isVisible()) << "no site into the address book";
        page.OnCommand(1170);
        // Here a missing module is reported, whereas the chimney-sweep search without its module
        // does nothing.
        EXPECT_EQ(BoxTexts(env.tables.folder.ui),
                  std::vector<std::string>{"Kann Adressdatenbank nicht initalisieren !"});
    }
    ProgramFolderWith folder({orv::ext::kTradeAddressPluginName});
    auto setAnswer = folder.Fn<void (*)(const char *const *)>(0, "TestOrlekSetAnswer");
    auto calls = folder.Fn<const char *(*)()>(0, "TestOrlekCalls");
    ASSERT_TRUE(setAnswer && calls);
    TestPage page(env.data);
    page.show();
    CProjekt &p = env.data.GetProjekt();
    p.m_KdNr.SetValue("K-7");
    Type(&page, 1207, "bleibt");
    // nothing chosen (-1): nothing changes
    page.OnCommand(1170);
    EXPECT_EQ(p.m_EName1.GetValue(), "bleibt");
    // The project's customer number goes along with the request, so the module can start from the
    // present customer.
    EXPECT_EQ(std::string(calls()), "GetAdresse|1|K-7|||||||||||||\n");
    // the recipient: every text, the customer number; a text without its end is cut
    const char *recipient[15] = {"0",           "K-9",           "",         "Herrn",  "M\xFCller", "Heizung",
                                 "Ring 1",      "79098",         "Freiburg", "0761 1", "0761 2",    "0170",
                                 "m@x.example", "www.x.example", "-"};
    setAnswer(recipient);
    page.OnCommand(1170);
    EXPECT_EQ(p.m_EName1.GetValue(), "Müller");
    EXPECT_EQ(p.m_EOrt.GetValue(), "Freiburg");
    EXPECT_EQ(p.m_EFax.GetValue(), "0761 2");
    EXPECT_EQ(p.m_EHandy.GetValue(), "0170");
    EXPECT_EQ(p.m_EZusatz.GetValue(), "www.x.example");
    EXPECT_EQ(p.m_KdNr.GetValue(), "K-9");
    EXPECT_EQ(p.m_Anrede.GetValue(), "Herrn");
    // The contact name arrives as 255 letters, the most that is taken over from a text without an
    // end.
    EXPECT_EQ(p.m_EAnsprech.GetValue(), std::string(255, 'A'));
    EXPECT_EQ(Text(&page, 1207), QString::fromUtf8("Müller"));
    // any other code: the site
    const char *site[15] = {"2", "", "", "", "Bau", "", "Feld 2", "01067", "Dresden", "", "", "", "", "", ""};
    setAnswer(site);
    page.OnCommand(1170);
    EXPECT_EQ(p.m_SName1.GetValue(), "Bau");
    EXPECT_EQ(p.m_SOrt.GetValue(), "Dresden");
    // The site's answer leaves the recipient from the previous answer in place.
    EXPECT_EQ(p.m_EName1.GetValue(), "Müller");
    // "In Datenb." stores the recipient in the trade module, which gives its number
    page.OnCommand(1441);
    const std::string all = calls();
    // Searched for and not compared whole, since the log also holds the earlier GetAdresse calls.
    // The name goes out in the single-byte code page again, with K-9 as the number.
    EXPECT_NE(
        all.find(
            "SetAdresse|1|K-9||Herrn|M\xFCller|Heizung|Ring 1|79098|Freiburg|0761 1|0761 2|0170|m@x.example|"
            "www.x.example|" +
            std::string(255, 'A') + "\n"),
        std::string::npos)
        << all;
    // The number the module returns replaces K-9 in the project.
    EXPECT_EQ(p.m_KdNr.GetValue(), "K-1001");
    EXPECT_EQ(env.tables.Adressen().Data().recCount(), 0) << "the address table is not touched";
}

TEST(CDlgProjektV2, InTheMasterDialogLeavingThePageTakesItOver) {
    PageTest t("[Global]\r\n[Bearbeiter]\r\n0=Schulz\r\n");
    FillPlaceTable();
    auto *page = t.host->Open<orvui::CDlgProjektV2>(&t.doc.Projekt());
    ASSERT_NE(page, nullptr);
    // Unlike Type above, TypeInto also leaves the field, so the place is filled without a message
    // sent by the test.
    TypeInto(page, 1207, QString::fromUtf8("Müller Heizungsbau"));
    TypeInto(page, 1544, "44787");
    EXPECT_EQ(page->m_pEOrt->currentText(), "Bochum") << "the postcode left fills the place";
    TypeInto(page, 1545, "10115");
    Item<CMyComboBox>(page, 1215)->setEditText("Meier");
    SavePicture(*t.host->master, "projekt");
    // No take-over is called directly here: pressing the button has to make the master dialog run
    // the page's step before it moves on.
    t.host->Press(1); // "&Weiter  >"
    const CProjekt &p = t.doc.Projekt();
    EXPECT_EQ(p.m_EName1.GetValue(), "Müller Heizungsbau");
    EXPECT_EQ(p.m_SOrt.GetValue(), "Berlin");
    EXPECT_EQ(p.m_dEHoehe, 100);
    EXPECT_EQ(p.m_dSHoehe, 34);
    // This document keeps one place, so the site's number is what remains after both have been
    // told.
    EXPECT_EQ(t.doc.GetWert82(), 502) << "the site's place";
    EXPECT_EQ(theApp.GetProfileString("Bearbeiter", "0", ""), "Meier");
    EXPECT_EQ(theApp.GetProfileString("Bearbeiter", "1", ""), "Schulz");
    EXPECT_EQ(theApp.GetProfileString("Bearbeiter", "Letzter", ""), "Meier");
    EXPECT_TRUE(t.doc.IsModified());
}
