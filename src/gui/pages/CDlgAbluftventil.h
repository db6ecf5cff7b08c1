#pragma once
// The exhaust-air valve page (dialog 400) of a chimney section in multiple occupancy: the
// volume flow and temperature of the exhaust air and one or two valves. A valve's type comes
// from the list of valve types (table SONST, key "ABLV": the name, and the value text
// "minimum;maximum" with an optional "#second parameter") and sets the range of its zeta and,
// unless the user typed it, the zeta itself, and a type's "#" number its diameter; F6 switches
// a valve to a freely typed zeta and back. While a valve is entered freely, or its type names no
// diameter, its diameter is typed on the page. The page edits the section copy's valves in place.

#include <vector>

#include "components/SchornPages.h"
#include "uilib/COrvPage.h"

class CAbluftVentil;
class CMyComboBox;
class CWDouble;
class CWString;
class QCheckBox;
class QListWidget;

namespace orvui {

class CDlgAbluftventil : public COrvDialog {
public:
    using Data = ::CDlgAbluftventil;
    static constexpr UINT kTemplateId = 400;

    explicit CDlgAbluftventil(Data &data);
    ~CDlgAbluftventil() override;

    bool OnInitDialog() override;
    // The check box of the second valve.
    bool UpdateData(bool save) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void CommitValues() override { CloseWithResult(); }
    // Enter: the valves' input status from the check of the values; the page stays.
    void CloseWithResult() override;

    // Click on 1008: the second valve's controls follow the check box.
    void OnSecondValve();
    // A type chosen in the list of valve 1 (0) or valve 2 (1).
    void OnTypeChanged(int valve);
    // The range, zeta and second parameter of the type selected for a valve.
    void ApplyValveType(int valve);
    // F6 on a type list: list entry and free zeta change places.
    LRESULT OnInput(int controlId, CWerte *value);

    CAbluftVentil &GetValves() const { return *m_Data.m_pVentile; }
    // The value texts of the valve types, in the order of the type lists.
    std::vector<CString> ValueTexts() const;

protected:
    void reject() override;

private:
    void BuildControls();
    void ReadValveTypes();
    void SelectStoredType(int valve);
    CMyComboBox *Combo(int valve) const { return valve == 0 ? m_pType1 : m_pType2; }
    CWString &Type(int valve) const;
    CWDouble &Zeta(int valve) const;
    int &ListFlag(int valve) const;
    CWDouble &Diameter(int valve) const;
    // The type chosen from the list names the valve's diameter (its value text has "#").
    bool TypeNamesDiameter(int valve) const;
    // The type list or the edit that stands in for it, as the valve's list flag says, with
    // the keys.
    void ShowTypeEntry(int valve);
    // Each valve's diameter row is shown while no type of the list gives the diameter.
    void ShowDiameterRows();

    Data &m_Data;
    CMyComboBox *m_pType1 = nullptr;
    CMyComboBox *m_pType2 = nullptr;
    QCheckBox *m_pSecond = nullptr;
    QListWidget *m_pValueTexts = nullptr;
    bool m_bNoTypes = false; // the table holds no valve types: free entry only
};

} // namespace orvui
