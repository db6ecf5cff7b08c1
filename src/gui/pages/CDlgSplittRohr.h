#pragma once
// The split page (450, the second page of a secondary-air device or a heat exchanger) and the
// split dialog (366, shown by the document for the position of a Y-piece): two pipe sections
// as one pipe divided at the device. The lengths and heights of the two parts complement each
// other; the buttons "-->" and "<--" (or a double click) move one piece of a fitting to the
// other part. Only the Y-piece asks for the cross-section of the section after it.

#include <functional>

#include "components/CDlgSplittRohr.h"
#include "uilib/COrvPage.h"

class QListWidget;
class CMyComboBox;

namespace orvui {

class CDlgSplittRohr : public COrvDialog {
public:
    using Data = ::CDlgSplittRohr;
    static constexpr UINT kTemplateHosted = 450;
    static constexpr UINT kTemplateModal = 366;
    static constexpr UINT kHelpModal = 203;

    explicit CDlgSplittRohr(Data &data);
    ~CDlgSplittRohr() override;

    bool OnInitDialog() override;
    bool UpdateData(bool save) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void CloseWithResult() override;
    // Saves the controls and makes the parts after the device the rest of the whole.
    void CommitValues() override;

    // Refills both lists, sets the limits and shows the values (after the first page filled
    // the data).
    void RefreshPage();
    // One piece of the selected fitting to the other part.
    void MoveFitting(bool fromBefore);
    void OnShapeChanged();

    Data &GetData() const { return m_Data; }

    // The split page of `data` among the pages beside `page` (its siblings in the master), or
    // null; and the "Lage" item under the device's tree item (added once) that leads to it.
    static CDlgSplittRohr *Beside(const QWidget *page, const Data *data);
    static void AddLageItem(QWidget *tree, void *item, qlonglong itemId);
    QListWidget *List(bool before) const { return before ? m_pListVor : m_pListNach; }
    // The name of the picture drawn for the kind and the place of the device.
    QString PictureName() const;

protected:
    void reject() override;

private:
    void BuildControls();
    void FillLists();
    void RegisterShapeValues();

    Data &m_Data;
    QListWidget *m_pListVor = nullptr;
    QListWidget *m_pListNach = nullptr;
    CMyComboBox *m_pShape = nullptr;
    int m_nShape = 0;
};

// The question whether the two sections around a removed device shall be joined (371): the
// caller sets kind (0 secondary-air device, 1 Y-piece, 2 heat exchanger) and the chimney flag;
// 1 for "&Ja", 2 for "&Nein".
class CDlgZusammRohr : public CVRQDialog {
public:
    static constexpr UINT kTemplateId = 371;
    static constexpr UINT kHelp = 203;

    explicit CDlgZusammRohr(QWidget *parent = nullptr);
    bool OnInitDialog() override;
    bool OnCommand(int id) override;

    CString m_strFrage;
    int m_nModus = 0;
    int m_bSchorn = 0;
    QString m_strPicture;
};

// The picture of a split or a join, drawn for its name ("IDB_ROHR_SPLITT" ... "IDB_ROHR_ZU_1")
// into the rectangle.
void DrawSplitPicture(QPainter &p, const QRect &r, const QString &name);

} // namespace orvui
