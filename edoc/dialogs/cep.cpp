/*
 * Shows a modal postal-code search and hands the chosen code to the lookup service. The search
 * button passes the typed criteria and row limit to `servico_`, and the matches are loaded into an
 * in-memory dataset that feeds the grid through a data source. Confirming by button, menu or
 * double click ends the dialog with `mrOk`, after which `Pesquisa` reads the current row's code
 * and runs `Consulta` on it. Callers can also use `Consulta` directly, without showing the window.
 */
#include "edoc/dialogs/cep.h"

#include <data/data.h>
#include <ui/component.h>
#include <ui/controls.h>
#include <ui/guard.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSpinBox>
#include <ui/dbgrid.h>

#include <tuple>
#include <QVBoxLayout>

TMemResultadosCEP::TMemResultadosCEP(QObject* owner) : TDataSet(owner) {}

// The rows are swapped only while the dataset is closed, and opening it again makes the grid read
// the new list from `fetchRow`.
void TMemResultadosCEP::Recria(const QList<QStringList>& rows) {
    Close();
    rows_ = rows;
    Open();
}

std::vector<data::FieldDef> TMemResultadosCEP::fieldDefs() const {
    std::vector<data::FieldDef> defs;
    // This order is a contract: `fetchRow` fills values by position, so rows must arrive as code,
    // street, district, city and state.
    for (const char* name : {"Cep", "Endereco", "Bairro", "Municipio", "Uf"})
        defs.push_back({QString::fromLatin1(name), ftString, 100, 0, false});
    return defs;
}

bool TMemResultadosCEP::fetchRow(QVariant* values) {
    if (next_ >= rows_.size()) return false;
    const QStringList& r = rows_[next_++];
    // A row with fewer than five items gets null in the remaining fields; items beyond the fifth
    // are ignored.
    for (int i = 0; i < 5; ++i) values[i] = i < r.size() ? QVariant(r[i]) : QVariant();
    return true;
}

// The lookup result is dereferenced at once, so "Data_Base" must already be registered when the
// form is constructed.
hostdb::Session& TF_CEP::sessao() { return *TDatabase::FindDatabase("Data_Base")->Handle(); }

// `Dados` is initialised from `servico_`, so `servico_` has to stay declared ahead of it in the
// class, since members are initialised in declaration order.
TF_CEP::TF_CEP(QWidget* owner)
    : TForm(owner), servico_(std::make_unique<edoc::cep::ServicoCEP>(sessao())), Dados(servico_->Dados) {
    setObjectName("F_CEP");
    setCaption("Pesquisa CEP");
    resize(640, 420);

    auto* criterios = new QGridLayout;
    // Each logical row takes two grid rows, label above edit: row 1 puts its label in grid row 2
    // and its edit in grid row 3. The limit label and spin box, placed by hand at rows 2 and 3 of
    // column 3, line up with that second pair.
    const auto campo = [&](TLabel*& label, TEdit*& edit, const char* name, const QString& caption, int row, int col,
                           int span) {
        label = new TLabel(this, caption);
        edit = new TEdit(this);
        edit->setObjectName(name);
        label->setBuddy(edit);
        criterios->addWidget(label, row * 2, col, 1, span);
        criterios->addWidget(edit, row * 2 + 1, col, 1, span);
    };
    campo(lblMunic, edtMunic, "edtMunic", "Município", 0, 0, 3);
    campo(lblUf, edtUf, "edtUf", "UF", 0, 3, 1);
    edtUf->setMaxLength(2);
    campo(lblEnd, edtEnd, "edtEnd", "Endereço", 1, 0, 2);
    campo(lblBairro, edtBairro, "edtBairro", "Bairro", 1, 2, 1);
    lblLimite = new TLabel(this, "Limitar ao máximo");
    spnLimite = new QSpinBox(this);
    spnLimite->setObjectName("spnLimite");
    spnLimite->setRange(1, kLimiteMaximo);
    spnLimite->setValue(30);
    criterios->addWidget(lblLimite, 2, 3);
    criterios->addWidget(spnLimite, 3, 3);
    criterios->setColumnStretch(0, 3);
    criterios->setColumnStretch(2, 2);

    lblResultados = new TLabel(this, "Resultados");
    mdResultados = new TMemResultadosCEP(this);
    mdResultados->setObjectName("mdResultados");
    dsResultados = new TDataSource(this);
    dsResultados->setObjectName("dsResultados");
    dsResultados->setDataSet(mdResultados);
    grdResultados = new TDBGrid(this);
    grdResultados->setObjectName("grdResultados");
    grdResultados->setDataSource(dsResultados);
    grdResultados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The first entry names `std::tuple` to fix the element type for the brace-only entries after
    // it. The field names must match those in `fieldDefs`.
    for (const auto& [field, caption, width] : {std::tuple{"Cep", "CEP", 80}, {"Endereco", "Endereco", 200},
                                                {"Bairro", "Bairro", 130}, {"Municipio", "Municipio", 130},
                                                {"Uf", "UF", 40}}) {
        TColumn* c = grdResultados->Columns.Add();
        c->setFieldName(field);
        c->setTitleCaption(caption);
        c->setWidth(width);
        c->setReadOnly(true);
    }
    // Opens the dataset with no rows, so the grid is bound to an active dataset before the first
    // search.
    mdResultados->Recria({});

    B_OK = new TButton(this, "&OK");
    B_OK->setObjectName("B_OK");
    B_OK->ModalResult = mrOk;
    B_Cancela = new TButton(this, "&Cancela");
    B_Cancela->setObjectName("B_Cancela");
    B_Cancela->ModalResult = mrCancel;
    B_Localizar = new TButton(this, "&Localizar");
    B_Localizar->setObjectName("B_Localizar");
    B_Localizar->OnClick = [this](QObject* s) { B_LocalizarClick(s); };

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    Localizar1 = new TMenuItem(PopupMenu1, "&Localizar", ShortCut(Qt::Key_F3, Qt::NoModifier));
    Localizar1->setObjectName("Localizar1");
    Localizar1->OnClick = [this](QObject* s) { B_LocalizarClick(s); };
    OK1 = new TMenuItem(PopupMenu1, "OK", ShortCut(Qt::Key_Return, Qt::NoModifier));
    OK1->setObjectName("OK1");
    OK1->OnClick = [this](QObject*) { ModalResult = mrOk; };
    Cancela1 = new TMenuItem(PopupMenu1, "Cancela", ShortCut(Qt::Key_Escape, Qt::NoModifier));
    Cancela1->setObjectName("Cancela1");
    Cancela1->OnClick = [this](QObject*) { ModalResult = mrCancel; };
    ui::setPopupMenu(grdResultados, PopupMenu1);
    // A double click on a row confirms it just as OK does.
    connect(grdResultados, &QAbstractItemView::doubleClicked, this, [this] { ModalResult = mrOk; });

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(B_Localizar);
    botoes->addStretch();
    botoes->addWidget(B_OK);
    botoes->addWidget(B_Cancela);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(criterios);
    layout->addWidget(lblResultados);
    layout->addWidget(grdResultados, 1);
    layout->addLayout(botoes);
}

TF_CEP::~TF_CEP() = default;

void TF_CEP::Inicializa() { servico_->Inicializa(); }

int TF_CEP::Consulta(const QString& pCEP) { return servico_->Consulta(pCEP); }

void TF_CEP::SincronizaTabelas() { servico_->SincronizaTabelas(); }

// Gives an empty string when the dataset is closed or has no rows, as before the first search or
// after one without matches.
QString TF_CEP::cepSelecionado() const {
    return mdResultados->Active() && !mdResultados->IsEmpty() ? mdResultados->FieldByName("Cep")->AsString() : QString();
}

int TF_CEP::Pesquisa() {
    // Leaving the dialog by anything but OK returns -2 without consulting the service. With OK,
    // the result is whatever `Consulta` returns, even when no row was there to select and the code
    // passed is empty.
    if (ShowModal() != mrOk) return -2;
    return Consulta(cepSelecionado());
}

void TF_CEP::B_LocalizarClick(QObject*) {
    const edoc::cep::CepStructArray achados = servico_->Pesquisa(edtEnd->Text(), edtBairro->Text(), edtMunic->Text(),
                                                           edtUf->Text(), spnLimite->value());
    QList<QStringList> rows;
    for (const edoc::cep::CepStruct& c : achados)
        rows.append({edoc::cep::ComTraco(c.cep), c.endereco, c.bairro, c.nome_munic, c.uf});
    // Replaces the previous matches entirely; a search that finds nothing leaves the grid empty.
    mdResultados->Recria(rows);
    grdResultados->setFocus();
}

