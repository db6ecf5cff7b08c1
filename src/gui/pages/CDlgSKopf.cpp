#include "pages/CDlgSKopf.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "model/CWdw.h"
#include "model/SCHICHT.h"
#include "pages/PageLayout.h"
#include "platform/qt/CDC.h"
#include "platform/qt/MessageRouter.h"
#include "platform/qt/WindowText.h"
#include "resources/StringTable.h"
#include "uilib/CMyComboBox.h"
#include "uilib/CParsedEdit.h"
#include "uilib/VrqMessages.h"
#include "values/CComboItemList.h"
#include "values/CDatenbank.h"
#include "values/CMaterialTable.h"

namespace orvui {

namespace {

enum : int {
    kSKopfGroupInsulation = 1280,
    kGroupLayers = 1281,
    kGroupKind = 1282,
    kKind0 = 4711,
    kKind1 = 1091,
    kKind2 = 1092,
    kKind3 = 1097,
    kLayerFlag = 1664,
    kSKopfWdw = 1105,
    kThickness = 1102,
    kCreditable = 1096,
    kSKopfFirstName = 1083,  // + layer
    kSKopfFirstDicke = 1088, // + layer
    kSKopfFirstWert = 1093,  // + layer: λ or 1/D
    kSKopfFirstLabel = 1243, // + layer
    kSKopfLegendWdw = 1248,
    kSKopfLegendWdwSymbol = 1648,
    kSKopfLegendWlz = 1649,
    kSKopfLegendWlzSymbol = 1650,
    kSKopfPicture = 1641,
    kFocusEdit = 4712,
};
constexpr UINT kSKopfHelpContext = 184;
const int kKindIds[4] = {kKind0, kKind1, kKind2, kKind3};

} // namespace

CDlgSKopf::CDlgSKopf(Data &data) : COrvDialog(kTemplateId, nullptr, data.m_pKopf.get(), 0), m_Data(data) {
    for (int id : {kSKopfGroupInsulation, kGroupLayers, kGroupKind})
        AddBlueTextId(id);
    m_nHelpContext = kSKopfHelpContext;
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);

    QGridLayout *kg = nullptr;
    QGroupBox *kinds = MakeGroup(this, kGroupKind, "Art Wärmedämmung/Kopfverkleidung", &kg);
    m_pKinds = new QButtonGroup(this);
    const char *texts[4] = {"keine zusätzliche Wärmedämmung", "zusätzliche Wärmedämmung im Freien (a)",
                            "zusätzliche Wärmedämmung im Freien und Kaltbereich (b)",
                            "Verkleidung im Freien, Verkleidung hinterlüftet, Luftschichtdicke 1 bis 5 cm"};
    for (int k = 0; k < 4; ++k) {
        auto *radio = new QRadioButton(Qt8(texts[k]), kinds);
        SetDlgCtrlID(radio, kKindIds[k]);
        m_pKinds->addButton(radio, k);
        kg->addWidget(radio, k, 0);
    }
    page->addWidget(kinds);

    auto *middle = new QHBoxLayout;
    QGridLayout *ig = nullptr;
    QGroupBox *insulation = MakeGroup(this, kSKopfGroupInsulation, "Wärmedämmung", &ig);
    m_pLayerFlag = new QCheckBox(Qt8("aus &Schichtenaufbau ermitteln"), insulation);
    SetDlgCtrlID(m_pLayerFlag, kLayerFlag);
    ig->addWidget(m_pLayerFlag, 0, 0, 1, 3);
    AddFieldRow(ig, 1, 0, "W&ärmedurchlaßwiderstand", kSKopfWdw, 0).unit->setText(Qt8("m²K/W"));
    AddFieldRow(ig, 2, 0, "&Dicke Dämmschicht", kThickness, 1106).unit->setText(Qt8("m"));
    FieldRow credit = AddFieldRow(ig, 3, 0, "WDW anrechenbar", kCreditable, 0);
    credit.label->hide();
    credit.edit->hide();
    credit.unit->hide();
    ig->setRowStretch(4, 1);
    middle->addWidget(insulation, 1);
    middle->addWidget(MakePictureFrame(this, kSKopfPicture, QSize(140, 110)), 0, Qt::AlignTop);
    page->addLayout(middle);

    QGridLayout *lg = nullptr;
    QGroupBox *layers = MakeGroup(this, kGroupLayers, "Schichtenaufbau", &lg);
    lg->addWidget(MakeStatic(layers, 0, Qt8("Typ/Bezeichnung")), 0, 1);
    lg->addWidget(MakeStatic(layers, 0, Qt8("Dicke")), 0, 2);
    lg->addWidget(MakeStatic(layers, 1103, Qt8("m")), 0, 3);
    const char *rowNames[3] = {"&1", "&2", "&3"};
    for (int layer = 0; layer < 3; ++layer) {
        QLabel *rowLabel = MakeStatic(layers, 0, Qt8(rowNames[layer]));
        lg->addWidget(rowLabel, layer + 1, 0);
        auto *list = new CMyComboBox(layers);
        rowLabel->setBuddy(list);
        SetDlgCtrlID(list, kSKopfFirstName + layer);
        list->setMinimumWidth(list->fontMetrics().averageCharWidth() * 30);
        lg->addWidget(list, layer + 1, 1);
        m_pLayers[layer] = list;
        auto *thickness = new CParsedEdit(layers);
        SetDlgCtrlID(thickness, kSKopfFirstDicke + layer);
        thickness->setFixedWidth(thickness->fontMetrics().horizontalAdvance(QStringLiteral("00.0000*")) + 10);
        thickness->setAlignment(Qt::AlignRight);
        lg->addWidget(thickness, layer + 1, 2);
        lg->addWidget(MakeStatic(layers, kSKopfFirstLabel + layer, QString()), layer + 1, 3);
        auto *value = new CParsedEdit(layers);
        SetDlgCtrlID(value, kSKopfFirstWert + layer);
        value->setFixedWidth(thickness->width());
        value->setAlignment(Qt::AlignRight);
        lg->addWidget(value, layer + 1, 4);
        connect(list, &QComboBox::activated, this, [this, layer](int) {
            SendMessage(
                this, WM_COMMAND,
                static_cast<WPARAM>((kSKopfFirstName + layer) | (static_cast<int>(CBN_SELCHANGE) << 16)), 0);
        });
    }
    lg->setColumnStretch(1, 1);
    auto *legend = new QGridLayout;
    legend->addWidget(MakeStatic(layers, kSKopfLegendWdwSymbol, Qt8("(1/D):")), 0, 0);
    legend->addWidget(MakeStatic(layers, kSKopfLegendWdw, Qt8("Wärmedurchlasswiderstand [m²K/W]")), 0, 1);
    legend->addWidget(MakeStatic(layers, kSKopfLegendWlzSymbol, Qt8("λ:")), 1, 0);
    // λ is a conductivity: per metre and kelvin
    legend->addWidget(MakeStatic(layers, kSKopfLegendWlz, Qt8("Wärmeleitzahl [W/(mK)]")), 1, 1);
    legend->setColumnStretch(1, 1);
    lg->addLayout(legend, 4, 0, 1, 5);
    page->addWidget(layers);
    page->addStretch();

    connect(m_pKinds, &QButtonGroup::idClicked, this, [this](int kind) { OnKind(kind); });
    connect(m_pLayerFlag, &QCheckBox::clicked, this, [this] { OnLayerFlag(); });
}

CDlgSKopf::~CDlgSKopf() = default;

void CDlgSKopf::reject() {
    if (m_pHost)
        PostMessage(m_pHost, WM_VRQ_CLOSEMASTER, 2, reinterpret_cast<LPARAM>(this));
    else
        done(2);
}

SCHICHT &CDlgSKopf::Layer(int layer) const {
    return Head().m_Wand.m_Schicht[layer];
}

bool CDlgSKopf::OnInitDialog() {
    CSKopf &h = Head();
    const bool result = COrvDialog::OnInitDialog();
    m_bInit = true;
    // the smaller legend
    for (int id : {kSKopfLegendWdw, kSKopfLegendWlz})
        if (QWidget *w = GetDlgItem(this, id)) {
            QFont f = w->font();
            if (f.pointSizeF() > 0)
                f.setPointSizeF(f.pointSizeF() * 0.85);
            else if (f.pixelSize() > 0)
                f.setPixelSize(std::max(1, f.pixelSize() * 85 / 100));
            w->setFont(f);
        }
    Edit(this, kSKopfWdw)->AttachToItem(&h.m_Wdw, this);
    Edit(this, kThickness)->AttachToItem(&h.m_DaemmDicke, this);
    Edit(this, kCreditable)->AttachToItem(&h.m_WdwAnrechenbar, this);
    Edit(this, kCreditable)->SetReadOnlyState(true);

    CComboItemList materials;
    if (CMaterialTable *m = theDatenbank.MATERIAL.get(); m && m->IsOpen())
        m->FillComboBox(materials, 0xFFFF, false, true);
    if (materials.GetCount() == 0 || materials.GetLBText(0) != "-") {
        CComboItemList withDash;
        withDash.AddString("-");
        for (int i = 0; i < materials.GetCount(); ++i)
            withDash.SetItemData(withDash.AddString(materials.GetLBText(i)), materials.GetItemData(i));
        materials = withDash;
    }
    for (int layer = 0; layer < 3; ++layer) {
        SCHICHT &L = Layer(layer);
        CMyComboBox *list = m_pLayers[layer];
        list->AttachToItem(&L.m_Name, this, 2, L.m_nTempAbh != 0, 226, WA_HILFE | WA_EINGABE, true);
        for (int i = 0; i < materials.GetCount(); ++i)
            list->addItem(ToQString(materials.GetLBText(i)),
                          static_cast<qlonglong>(materials.GetItemData(i)));
        AddValue(&L.m_Name);
        if (L.m_Name.GetValue().IsEmpty())
            L.m_Name.SetValue("-");
        Edit(this, kSKopfFirstDicke + layer)->AttachToItem(&L.m_Dicke, this);
        AddValue(&L.m_Dicke);
        Edit(this, kSKopfFirstWert + layer)->AttachToItem(L.m_nWlzRechnen ? &L.m_Wlz : &L.m_Wdw, this);
        ShowLayerMode(layer);
        ResetLayer(layer);
    }
    AddValue(&h.m_Wdw);
    AddValue(&h.m_DaemmDicke);
    AddValue(&h.m_WdwAnrechenbar);
    m_pFocusEdit = new CSteuerTabControl(this, 1);
    SetDlgCtrlID(m_pFocusEdit, kFocusEdit);
    m_pFocusEdit->setFixedSize(1, 1);
    const int kind = h.m_DaemmArt.GetValue();
    if (QAbstractButton *b = m_pKinds->button(kind))
        b->setChecked(true);
    m_pLayerFlag->setChecked(h.m_WdwAusSchichten != 0);
    UpdateInsulation(kind == 1 || kind == 2);
    m_bInit = false;
    ExchangeValues(false);
    return result;
}

bool CDlgSKopf::ExchangeValues(bool save) {
    CSKopf &h = Head();
    if (save) {
        if (m_pKinds->checkedId() >= 0)
            h.m_DaemmArt.SetValue(static_cast<short>(m_pKinds->checkedId()));
        h.m_WdwAusSchichten = m_pLayerFlag->isChecked() ? 1 : 0;
    }
    const bool ok = COrvDialog::ExchangeValues(save);
    if (!save) {
        if (QAbstractButton *b = m_pKinds->button(h.m_DaemmArt.GetValue()))
            b->setChecked(true);
        m_pLayerFlag->setChecked(h.m_WdwAusSchichten != 0);
    }
    return ok;
}

void CDlgSKopf::OnKind(int kind) {
    CSKopf &h = Head();
    if (kind == 3) {
        ExchangeValues(true);
        UpdateInsulation(false);
        // a back-ventilated cladding brings no insulation of its own
        for (CWDouble *v : {&h.m_Wdw, &h.m_DaemmDicke, &h.m_WdwAnrechenbar})
            v->SetValue(0.0);
        ExchangeValues(false);
        return;
    }
    h.m_DaemmArt.SetValue(static_cast<short>(kind));
    UpdateInsulation(kind != 0);
}

void CDlgSKopf::UpdateInsulation(bool on) {
    for (int id : {kSKopfWdw, kCreditable, kThickness, kLayerFlag})
        Enable(this, id, on);
    if (on) {
        ApplyLayerFlag();
    } else {
        for (int layer = 0; layer < 3; ++layer) {
            m_pLayers[layer]->setEnabled(false);
            if (CParsedEdit *e = m_pLayers[layer]->GetCompanionEdit())
                e->setEnabled(false);
            Enable(this, kSKopfFirstDicke + layer, false);
            Enable(this, kSKopfFirstWert + layer, false);
        }
    }
    const int kind = Head().m_DaemmArt.GetValue();
    SetPicture(kSKopfPicture, kind == 1 ? 70 : kind == 2 ? 71 : 0);
    update();
}

void CDlgSKopf::OnLayerFlag() {
    ExchangeValues(true);
    ApplyLayerFlag();
    ExchangeValues(false);
}

void CDlgSKopf::ApplyLayerFlag() {
    if (!m_bInit)
        ExchangeValues(true);
    CSKopf &h = Head();
    const bool flag = h.m_WdwAusSchichten != 0;
    for (int layer = 0; layer < 3; ++layer) {
        ResetLayer(layer);
        m_pLayers[layer]->setEnabled(flag);
        if (CParsedEdit *e = m_pLayers[layer]->GetCompanionEdit())
            e->setEnabled(flag);
        Enable(this, kSKopfFirstDicke + layer, flag);
        Enable(this, kSKopfFirstWert + layer, flag);
    }
    Edit(this, kSKopfWdw)->SetReadOnlyState(flag);
    Edit(this, kThickness)->SetReadOnlyState(flag);
    if (!m_bInit)
        ExchangeValues(false);
}

void CDlgSKopf::ShowLayerMode(int layer) {
    SCHICHT &L = Layer(layer);
    CParsedEdit *edit = Edit(this, kSKopfFirstWert + layer);
    CWerte *on = L.m_nWlzRechnen ? static_cast<CWerte *>(&L.m_Wlz) : &L.m_Wdw;
    CWerte *off = L.m_nWlzRechnen ? static_cast<CWerte *>(&L.m_Wdw) : &L.m_Wlz;
    RemoveValue(off);
    RemoveValue(on);
    AddValue(on);
    edit->SetValue(on);
    edit->setModified(false);
    SetWindowText(GetDlgItem(this, kSKopfFirstLabel + layer), LoadStringId(L.m_nWlzRechnen ? 228 : 227));
}

void CDlgSKopf::ResetLayer(int layer) {
    SCHICHT &L = Layer(layer);
    CParsedEdit *value = Edit(this, kSKopfFirstWert + layer);
    CParsedEdit *thickness = Edit(this, kSKopfFirstDicke + layer);
    CMyComboBox *list = m_pLayers[layer];
    if (L.m_nTempAbh) {
        list->ShowAsList(false);
        // a listed material brings its λ
        if (!L.m_nWlzRechnen) {
            L.m_nWlzRechnen = 1;
            ShowLayerMode(layer);
        }
        value->SetReadOnlyState(true);
        L.m_Wlz.SetState(WS_PROGRAMM);
        L.m_Wdw.SetState(WS_PROGRAMM);
        CString name = L.m_Name.GetValue();
        name.TrimRight();
        const int at = name.IsEmpty() ? -1 : list->findText(ToQString(name), Qt::MatchFixedString);
        list->SetCurSel(at >= 0 ? at : 0);
        OnLayerMaterialSelected(layer);
    } else {
        list->ShowAsEdit(false);
        value->SetReadOnlyState(false);
        value->setEnabled(true);
        thickness->SetReadOnlyState(false);
        thickness->setEnabled(true);
        L.m_Wlz.SetState(WS_EINGABE);
        L.m_Wdw.SetState(WS_EINGABE);
        L.m_nLuft = 0;
        L.m_nTabelle = 0;
        L.ClearTable();
    }
}

void CDlgSKopf::OnLayerMaterialSelected(int layer) {
    CMyComboBox *list = m_pLayers[layer];
    if (list->currentIndex() < 0) {
        const int dash = list->findText(QStringLiteral("-"));
        if (dash < 0)
            return;
        list->SetCurSel(dash);
    }
    // a heading cannot stay selected: the entry below it is meant
    if (list->currentText().startsWith(QLatin1Char('@')) && list->currentIndex() + 1 < list->count())
        list->SetCurSel(list->currentIndex() + 1);
    if (!m_bInit)
        ExchangeValues(true);
    SCHICHT &L = Layer(layer);
    const int sel = list->currentIndex();
    const bool dash = sel == 0 && list->currentText() == QStringLiteral("-");
    Enable(this, kSKopfFirstDicke + layer, !dash);
    Enable(this, kSKopfFirstWert + layer, !dash);
    if (!dash) {
        const long data = static_cast<long>(list->itemData(sel).toLongLong());
        if (data < 0)
            Head().m_Wand.SetLayerValue(layer, static_cast<int>(-data), L.m_Dicke.GetValue());
    } else {
        L.m_Dicke.SetValue(0.0);
        L.m_Name.SetValue(CString());
        for (CWDouble *v : {&L.m_Wlz, &L.m_Wdw}) {
            v->SetValue(0.0);
            v->SetState(WS_EINGABE);
        }
    }
    ShowLayerMode(layer);
    if (m_bInit)
        return;
    ExchangeValues(false);
    SendMessage(this, WM_VRQ_VALUEEDITED, 0, ValueParam(&L.m_Dicke));
}

LRESULT CDlgSKopf::OnInputKey(int controlId, CWerte *value) {
    for (int layer = 0; layer < 3; ++layer) {
        SCHICHT &L = Layer(layer);
        if (controlId == kSKopfFirstName + layer || value == &L.m_Name) {
            L.m_nTempAbh = L.m_nTempAbh ? 0 : 1;
            ExchangeValues(true);
            ResetLayer(layer);
            ExchangeValues(false);
            return 1;
        }
        if (value == &L.m_Wlz || value == &L.m_Wdw) {
            L.m_nWlzRechnen = value == &L.m_Wlz ? 0 : 1;
            ExchangeValues(true);
            ShowLayerMode(layer);
            ExchangeValues(false);
            return 1;
        }
    }
    return 0;
}

LRESULT CDlgSKopf::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (static_cast<int>(wParam >> 16) == CBN_SELCHANGE) {
            const int id = static_cast<int>(wParam & 0xFFFF);
            if (id >= kSKopfFirstName && id < kSKopfFirstName + 3) {
                OnLayerMaterialSelected(id - kSKopfFirstName);
                return 1;
            }
        }
        break;
    case WM_VRQ_INPUT:
        if (LRESULT r = OnInputKey(static_cast<int>(wParam), ValueOf(lParam)))
            return r;
        break;
    case WM_VRQ_PRESETTING:
        return 0;
    case WM_VRQ_LOSTFOCUS:
        if (static_cast<int>(wParam) == kSKopfWdw && Head().m_Wdw.GetState() == WS_EINGABE &&
            Head().m_WdwAusSchichten != 0) {
            // a resistance typed by hand no longer follows from the layers
            Head().m_WdwAusSchichten = 0;
            m_pLayerFlag->setChecked(false);
            Edit(this, kThickness)->SetReadOnlyState(false);
            Enable(this, kThickness, true);
        }
        break;
    default:
        break;
    }
    return COrvDialog::WindowProc(message, wParam, lParam);
}

} // namespace orvui
