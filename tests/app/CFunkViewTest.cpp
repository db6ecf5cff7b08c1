// The result pane: texts go into the page escaped, and every refresh replaces the table
// instead of adding one.

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/CFunkView.h"
#include "document/COrvalinDoc.h"

namespace {

// Ampersands must not be escaped twice: a typed "<" becomes one reference, while a reference typed
// by the user has its own ampersand escaped.
TEST(CFunkView, EscapeHtmlWritesMarkupCharactersAsReferences) {
    const struct {
        const char *text, *html;
    } cases[] = {
        {"", ""},
        {"Pz < Pze", "Pz &lt; Pze"},
        {"Druck & Temperatur", "Druck &amp; Temperatur"},
        {"\"erfüllt\" 'ja'", "&quot;erfüllt&quot; &#39;ja&#39;"},
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"&amp;", "&amp;amp;"}, // a reference typed as text stays text
        {"120 °C", "120 °C"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CFunkView::EscapeHtml(c.text), c.html) << c.text;
}

// The expected results are those of a body cut at its first table or, without one, at the closing
// div, in either letter case; the new table and a lower-case closing div follow. So two old tables
// give way to one, and text without a div still gains the closing tag.
TEST(CFunkView, ComposeBodyReplacesTheTableAndKeepsWhatStandsBefore) {
    const struct {
        const char *body, *table, *result;
    } cases[] = {
        {"<div style=\"margin:3px\"></div>", "<table>A</table>",
         "<div style=\"margin:3px\"><table>A</table></div>"},
        {"<div><TABLE>old</TABLE></div>", "<table>new</table>", "<div><table>new</table></div>"},
        {"<div>Kopf<table>a</table><table>b</table></div>", "<table>c</table>",
         "<div>Kopf<table>c</table></div>"},
        {"<DIV>x</DIV>", "<table>t</table>", "<DIV>x<table>t</table></div>"},
        {"text only", "<table>t</table>", "text only<table>t</table></div>"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CFunkView::ComposeBody(c.body, c.table), c.result) << c.body;
}

TEST(CFunkView, RepeatedRefreshesKeepOneTable) {
    apptest::AppEnv env;
    COrvalinDoc doc;
    CFunkView pane(&doc);
    pane.OnInitialUpdate();
    // Pumping after each update lets posted work run before the next one, so four separate
    // refreshes have the chance to pile up tables.
    for (int i = 0; i < 4; ++i) {
        doc.UpdateAllViews(HINT_MODIFIED);
        apptest::Pump();
    }
    // The table comes from the pane itself, so the comparison does not depend on the results'
    // wording; it must not be empty, or a bare frame would pass.
    const std::string body = pane.Body().c_str();
    const std::string table = pane.ResultTable().c_str();
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(body, "<div style=\"margin:3px\">" + table + "</div>");
    // the pane never takes a command meant for the project view
    EXPECT_FALSE(pane.PostCommand(40005));
}

} // namespace
