// Places by postcode: heights, gas suppliers and the place list.

#include <gtest/gtest.h>

#include "settings/COrvalinApp.h"
#include "values/CPlzOrtTable.h"
#include "values/DbTestFolder.h"

using namespace orvtest;

namespace {

// Takes the place of the current document and notes each number passed with code 82, so a test can
// see which place identifiers a height lookup reported.
class RecordingDoc : public IDocInfoProvider {
public:
    CDocInfoResult QueryDocInfo(int code, CDocInfoArg b, double *) override {
        if (code == 82)
            places.push_back(b.n);
        return {};
    }
    std::vector<int> places;
};

// Without supplier data the ID, JPG and LIEFER fields are left out, to suit a table created
// without them.
void FillPlaces(CPlzOrtTable &p, bool withSupplier) {
    auto add = [&](const char *plz, const char *ort, const char *geoh, const char *id, const char *jpg) {
        if (withSupplier)
            AddRecord(p, {{"PLZ", plz},
                          {"ORT", ort},
                          {"LAND", "D"},
                          {"GEOH", geoh},
                          {"ID", id},
                          {"JPG", jpg},
                          {"LIEFER", "Stadtwerke"}});
        else
            AddRecord(p, {{"PLZ", plz}, {"ORT", ort}, {"LAND", "D"}, {"GEOH", geoh}});
    };
    // The two records of 79098 are kept apart by another postcode, so the list must gather them by
    // tag.
    add("79098", "Freiburg", "278", "11", "fr.jpg");
    add("79100", "Merzhausen", "310", "12", "");
    add("79098", "Au", "350", "13", "au.jpg");
    add("01067", "Dresden", "113", "14", "dd.jpg");
}

} // namespace

TEST(CPlzOrtTable, HeightsOfAPlaceAndItsIdentifier) {
    DbTestFolder folder;
    CDatenbank db;
    db.OpenAll();
    auto &p = *db.PLZORT;
    // -99 is the answer when no place matches.
    EXPECT_EQ(p.GetGeoHeight("79098", "Freiburg"), -99); // a new, empty table
    FillPlaces(p, true);
    RecordingDoc doc;
    // The lookup gets no document argument; it reaches doc through theApp while this scope lasts.
    COrvalinApp::CCurrentDocScope scope(theApp, &doc);
    CString country = "x";
    // Postcode and place must both match: 79098 alone would stop at Freiburg with 278, while Au
    // gives 350 and reports ID 13.
    EXPECT_EQ(p.GetGeoHeight("79098", "Au", &country), 350);
    EXPECT_EQ(country, "D");
    EXPECT_EQ(doc.places, std::vector<int>{13});
    // Merzhausen exists, but under 79100. A failed lookup also empties the country left by the
    // call before.
    EXPECT_EQ(p.GetGeoHeight("79098", "Merzhausen", &country), -99);
    EXPECT_EQ(country, "");
    EXPECT_EQ(p.GetGeoHeight("", "Au"), -99);
    EXPECT_EQ(p.GetGeoHeight("79098", "au"), -99); // the place compares exactly
    CString logo, supplier;
    p.GetGasSupplier(14, &logo, &supplier);
    EXPECT_EQ(logo, "dd.jpg");
    EXPECT_EQ(supplier, "Stadtwerke");
    // An unknown ID clears both strings, so the values of 14 do not linger.
    p.GetGasSupplier(99, &logo, &supplier);
    EXPECT_EQ(logo, "");
    EXPECT_EQ(supplier, "");
    // The lookups by ID leave the postcode tag selected.
    EXPECT_EQ(p.Data().tagSelected(), p.tagPLZ.index());
}

TEST(CPlzOrtTable, AnOlderTableGivesHeightsButNoIdentifier) {
    DbTestFolder folder;
    // Only the first five fields are created, so the table has no ID to report and no supplier to
    // read.
    folder.createTable("PLZORT", TableLayouts::PLZORT.fields.first(5));
    CDatenbank db;
    db.OpenAll();
    auto &p = *db.PLZORT;
    FillPlaces(p, false);
    RecordingDoc doc;
    COrvalinApp::CCurrentDocScope scope(theApp, &doc);
    EXPECT_EQ(p.GetGeoHeight("01067", "Dresden"), 113);
    EXPECT_TRUE(doc.places.empty());
    // Filled beforehand to show that the call empties them even when the fields are missing.
    CString logo = "x", supplier = "y";
    p.GetGasSupplier(14, &logo, &supplier);
    EXPECT_EQ(logo, "");
    EXPECT_EQ(supplier, "");
}

TEST(CPlzOrtTable, PlaceListOfAPostcode) {
    DbTestFolder folder;
    CDatenbank db;
    db.OpenAll();
    auto &p = *db.PLZORT;
    FillPlaces(p, true);
    CComboItemList combo;
    CString current;
    // With no current place the first entry is chosen, written back to current and selected, and
    // the result is true.
    EXPECT_TRUE(p.FillOrtCombo("79098", &current, combo));
    ASSERT_EQ(combo.GetCount(), 2);
    EXPECT_EQ(combo.GetLBText(0), "Freiburg"); // tag order, then record order
    EXPECT_EQ(combo.GetLBText(1), "Au");
    EXPECT_EQ(current, "Freiburg");
    EXPECT_EQ(combo.GetCurSel(), 0);
    // A place already given is kept: the list is rebuilt, not extended, nothing is selected and
    // the result is false.
    current = "Au";
    EXPECT_FALSE(p.FillOrtCombo("79098", &current, combo));
    EXPECT_EQ(combo.GetCount(), 2);
    EXPECT_EQ(combo.GetCurSel(), CComboItemList::CB_ERR);
    current.Empty();
    // An unknown postcode still empties the old list.
    EXPECT_FALSE(p.FillOrtCombo("12345", &current, combo));
    EXPECT_EQ(combo.GetCount(), 0);
}
