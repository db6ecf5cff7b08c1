// The name search and the match-code list of the address database: phonetic ranges and exact
// keys, the plain-text pass over the visible fields only, names with quotes, records marked
// deleted in neither pass, the list's entries and what deleting in it leaves as the result.
#include <QListWidget>
#include <QTest>

#include "DbDialogTestSupport.h"
#include "dbdialogs/CDlgAdrSuche.h"
#include "dbdialogs/CDlgAdrSucheV2.h"

using namespace orvtest;

namespace {

std::vector<std::pair<std::string, long>> Hits(const CDlgAdrSuche &dlg) {
    std::vector<std::pair<std::string, long>> hits;
    for (int i = 0; i < dlg.m_pList->count(); ++i)
        hits.emplace_back(dlg.m_pList->item(i)->text().toStdString(),
                          static_cast<long>(dlg.m_pList->item(i)->data(Qt::UserRole).toLongLong()));
    return hits;
}

std::vector<std::pair<std::string, long>> Search(const char *text) {
    CDlgAdrSuche dlg;
    dlg.m_pText->setText(QString::fromUtf8(text));
    dlg.OnSearch();
    return Hits(dlg);
}

using H = std::vector<std::pair<std::string, long>>;

} // namespace

TEST(CDlgAdrSuche, PhoneticRangeExactKeysAndThePlainTextPass) {
    ProgramTables tables;
    // the keys worked out by the rules: M + r(6) filled up; M + r r(6 6); M + ll(4) r(6);
    // S + c(7) m(5) dt(3); S + c(7) m(5) l(4)
    EXPECT_EQ(MakeSoundKey("Meier"), "M600");
    EXPECT_EQ(MakeSoundKey("Maurer"), "M660");
    EXPECT_EQ(MakeSoundKey("Müller"), "M460");
    EXPECT_EQ(MakeSoundKey("Schmidt"), "S753");
    EXPECT_EQ(MakeSoundKey("Schmalz"), "S754");
    tables.AddAddress({{"NAME1", "Maurer"}, {"ORT", "Meierhof"}});               // 1
    tables.AddAddress({{"NAME1", "Müller"}});                                    // 2
    tables.AddAddress({{"NAME1", "Meier"}, {"STRASSE", "Hauptstr. 1"}});         // 3
    tables.AddAddress({{"NAME1", "Schmalz"}});                                   // 4
    tables.AddAddress({{"NAME1", "Schmidt"}, {"ANSPRECH", "Herr Meier"}});       // 5
    tables.AddAddress({{"NAME1", "Mayr"}, {"MATCH", "MAYR"}, {"PLZ", "79100"}}); // 6

    // M600 ends in filler zeros: every key from M600 to M699, in key order; then each record
    // that says "MEIER" somewhere, in record order, the ones found before included
    EXPECT_EQ(Search("Meier"),
              (H{{"Meier", 3}, {"Mayr", 6}, {"Maurer", 1}, {"Maurer", 1}, {"Meier", 3}, {"Schmidt", 5}}));
    // S753 is a whole key: exactly that key, not S754
    EXPECT_EQ(Search("Schmitt"), (H{{"Schmidt", 5}}));
    // digits of a postcode are found in the postcode
    EXPECT_EQ(Search("791"), (H{{"Mayr", 6}}));
    // an empty text: every address by the empty key, then every address by the plain text
    EXPECT_EQ(Search("").size(), 12u);

    CDlgAdrSuche dlg;
    dlg.m_pText->setText("Meier");
    dlg.OnSearch();
    EXPECT_EQ(dlg.m_pList->currentRow(), 0) << "the first entry is selected";
    dlg.m_pList->setCurrentRow(2);
    dlg.CloseWithResult();
    EXPECT_EQ(dlg.result(), 1);
    EXPECT_EQ(dlg.m_lRecord, 1);
    EXPECT_EQ(tables.Adressen().Data().tagSelected(), tables.Adressen().tagPRIMARY.index())
        << "the search leaves the match-code order selected";
    dlg.m_pText->setText("Niemand");
    dlg.OnSearch();
    dlg.CloseWithResult();
    EXPECT_EQ(dlg.m_lRecord, -1) << "no entry: -1";
    dlg.show();
    SavePicture(dlg, "CDlgAdrSuche");
}

TEST(CDlgAdrSuche, QuotesAndTheFieldsNoOneSees) {
    ProgramTables tables;
    tables.AddAddress({{"NAME1", "O'Brien"}, {"ORT", "Dublin"}});
    // a remark makes the record hold a memo block number; the key M600 sits in the record too
    tables.AddAddress({{"NAME1", "Meier"}, {"BEMERKUNG", "Stammkunde seit Jahren"}});
    tables.AddAddress({{"NAME1", "Ohne"}, {"BEMERKUNG", "x"}});
    CAdresseTable &t = tables.Adressen();
    ASSERT_EQ(t.Data().go(2), r4success);
    const std::string record(t.Data().record());
    ASSERT_NE(record.find("M600"), std::string::npos);

    EXPECT_EQ(Search("O'Brien"), (H{{"O'Brien", 1}, {"O'Brien", 1}}));
    EXPECT_EQ(Search("x' .or. .T."), H{});
    EXPECT_EQ(Search("600"), H{}) << "the stored key is no field of the address";
    // the memo block numbers of the remarks are digits in the record, but no text of it
    for (const char *digits : {"0", "1", "2", "3"})
        EXPECT_EQ(Search(digits), H{}) << digits;
}

// A record marked deleted and not packed yet (tables written by other programs keep them) is
// listed by neither pass: not by its name's key, in a range or exactly, and not by the text of
// its name or its street.
TEST(CDlgAdrSuche, ARecordMarkedDeletedIsNeverListed) {
    ProgramTables tables;
    tables.AddAddress({{"NAME1", "Meier"}});                             // 1
    tables.AddAddress({{"NAME1", "Meier"}});                             // 2, deleted
    tables.AddAddress({{"NAME1", "Schulz"}, {"STRASSE", "Meierweg 3"}}); // 3, deleted
    tables.AddAddress({{"NAME1", "Schulz"}, {"STRASSE", "Meierweg 5"}}); // 4
    tables.AddAddress({{"NAME1", "Schmidt"}});                           // 5, deleted
    tables.AddAddress({{"NAME1", "Schmitt"}});                           // 6
    Data4 &d = tables.Adressen().Data();
    for (const long rec : {2L, 3L, 5L}) {
        ASSERT_EQ(d.go(rec), r4success);
        ASSERT_EQ(d.deleteRec(), r4success);
    }
    ASSERT_EQ(d.flush(), r4success);
    // M600: the key range, then the name and the street in the plain text
    EXPECT_EQ(Search("Meier"), (H{{"Meier", 1}, {"Meier", 1}, {"Schulz", 4}}));
    // S753: the exact key, which the deleted Schmidt shares; its name in the plain text
    EXPECT_EQ(Search("Schmidt"), (H{{"Schmitt", 6}}));
}

TEST(CDlgAdrSucheV2, EntriesInColumnsSortedAndTheChosenRecord) {
    ProgramTables tables;
    tables.AddAddress(
        {{"NAME1", "Firma Meier GmbH"}, {"ORT", "Freiburg im Breisgau, Ortsteil St. Georgen"}}); // 1
    tables.AddAddress({{"MATCH", "  ABC"},
                       {"NAME1", "Ein sehr langer Firmenname für Heizungsbau"},
                       {"PLZ", "79100"},
                       {"ORT", "Au"},
                       {"NAME2", "Abteilung"},
                       {"STRASSE", "Weg 2"}});                                          // 2
    tables.AddAddress({{"MATCH", "ZZZZZZZZZZ"}, {"NAME1", "Öztürk"}, {"ORT", "Köln"}}); // 3
    tables.AddAddress({{"NAME1", "Solo"}});                                             // 4

    CDlgAdrSucheV2 dlg;
    dlg.show();
    ASSERT_EQ(dlg.m_pList->count(), 4);
    const std::string tabs = "\t\t\t\t\t\t\t\t";
    std::vector<std::string> entries;
    for (int i = 0; i < 4; ++i)
        entries.push_back(dlg.m_pList->item(i)->text().toStdString());
    // key 10, name 1 cut or filled to 25, place cut or filled to 30 (characters, not bytes)
    EXPECT_EQ(entries,
              (std::vector<std::string>{
                  "ABC        Ein sehr langer Firmennam Au                            " + tabs + "2",
                  "meier gmbh Firma Meier GmbH          Freiburg im Breisgau, Ortsteil" + tabs + "1",
                  "solo       Solo                                                    " + tabs + "4",
                  "ZZZZZZZZZZ Öztürk                    Köln                          " + tabs + "3"}));
    EXPECT_EQ(CDlgAdrSucheV2::RecordOfEntry(dlg.m_pList->item(3)->text().toUtf8().constData()), 3);

    // nothing chosen: the first record in match-code order (no match code sorts first)
    EXPECT_EQ(dlg.m_lChosen, 1);
    // a click: the entry is made current, then selected
    QTest::mouseClick(dlg.m_pList->viewport(), Qt::LeftButton, {},
                      dlg.m_pList->visualItemRect(dlg.m_pList->item(0)).center());
    EXPECT_EQ(dlg.m_lChosen, 2);
    EXPECT_EQ(dlg.m_strName1, "Ein sehr langer Firmenname für Heizungsbau");
    EXPECT_EQ(dlg.m_strName2, "Abteilung");
    EXPECT_EQ(dlg.m_strPlzOrt, "79100 Au");
    EXPECT_EQ(dlg.m_strStrasse, "Weg 2");
    EXPECT_EQ(dlg.m_pComboEdit->cursorPosition(), 0) << "the edit shows the key, not the record number";
    SavePicture(dlg, "CDlgAdrSucheV2");

    // deleting the chosen entry: the first record becomes the result again
    dlg.OnDelete();
    EXPECT_EQ(tables.Names(), (std::vector<std::string>{"Firma Meier GmbH", "Öztürk", "Solo"}));
    EXPECT_EQ(dlg.m_pList->count(), 3);
    EXPECT_EQ(dlg.m_lChosen, 1);
    dlg.m_pList->setCurrentRow(2);
    EXPECT_EQ(dlg.m_strName1, "Öztürk") << "record 2 after the pack";
    dlg.OnDoubleClick();
    EXPECT_EQ(dlg.result(), 1);
}
