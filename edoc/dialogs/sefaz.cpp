/*
 * Runs a registry lookup in two stages and lets the user choose between two addresses.
 * B_ProsseguirClick asks edoc::TF_SEFAZ about the document in the chosen state, passes the CEP it
 * obtained to the TF_CEP form and folds both outcomes into _Resultado. B_ConfirmarClick leaves the
 * chosen address in XMLCadastro, which is a reference into consulta_, so it can be read only while
 * this form lives. The window opens short and grows when there is a result to confirm.
 */
#include "edoc/dialogs/sefaz.h"

#include "edoc/dialogs/cep.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/services.h>

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QStringList kUFs{"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                       "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

// Registry and postal-code data shown as they are: a '&' is no accelerator.
QString literal(QString s) { return s.replace(u'&', QStringLiteral("&&")); }

}  // namespace

// "Data_Base" must already be registered when the form is constructed, because the lookup is
// dereferenced at once. Being static, this can run in the constructor's initializer list before
// the members exist.
hostdb::Session& TF_SEFAZ::sessao() { return *TDatabase::FindDatabase("Data_Base")->Handle(); }

TF_SEFAZ::TF_SEFAZ(QWidget* owner)
    : TForm(owner), consulta_(std::make_unique<edoc::TF_SEFAZ>(sessao())), XMLCadastro(consulta_->XMLCadastro) {
    setObjectName("F_SEFAZ");
    setCaption("Consulta Cadastro");

    LUF = new TLabel(this, "UF");
    cmbUF = new TComboBox(this, csDropDownList);
    cmbUF->setObjectName("cmbUF");
    cmbUF->setItems(kUFs);
    cmbUF->setItemIndex(-1);
    LTipoDocumento = new TLabel(this, "CNPJ");
    LTipoDocumento->setObjectName("LTipoDocumento");
    edDocumento = new TEdit(this);
    edDocumento->setObjectName("edDocumento");
    edDocumento->setReadOnly(true);
    B_Prosseguir = new TButton(this, "&Prosseguir");
    B_Prosseguir->setObjectName("B_Prosseguir");
    B_Prosseguir->OnClick = [this](QObject* s) { B_ProsseguirClick(s); };
    LProgresso = new TLabel(this, QString::fromUtf8("Selecione a UF do cadastro que deseja consultar e clique em "
                                                    "\"Prosseguir\"."));
    LProgresso->setObjectName("LProgresso");
    LProgresso->setWordWrap(true);

    pnlResultado = new TPanel(this);
    pnlResultado->setObjectName("pnlResultado");
    LNome = new QLabel(pnlResultado);
    // The name comes from outside, so it is shown as plain text and any markup in it is not
    // rendered.
    LNome->setTextFormat(Qt::PlainText);
    LNome->setObjectName("LNome");
    QFont negrito = LNome->font();
    negrito.setBold(true);
    LNome->setFont(negrito);
    R_endereco1 = new QRadioButton(pnlResultado);
    R_endereco1->setObjectName("R_endereco1");
    R_endereco1->setChecked(true);
    R_endereco2 = new QRadioButton(pnlResultado);
    R_endereco2->setObjectName("R_endereco2");
    LCEP = new QLabel(pnlResultado);
    LCEP->setTextFormat(Qt::PlainText);
    LCEP->setObjectName("LCEP");
    B_Confirmar = new TButton(pnlResultado, "C&onfirmar");
    B_Confirmar->setObjectName("B_Confirmar");
    B_Confirmar->OnClick = [this](QObject* s) { B_ConfirmarClick(s); };
    auto* resultado = new QGridLayout(pnlResultado);
    resultado->addWidget(LNome, 0, 0, 1, 2);
    resultado->addWidget(R_endereco1, 1, 0, 1, 2);
    resultado->addWidget(R_endereco2, 2, 0, 1, 2);
    resultado->addWidget(new TLabel(pnlResultado, "CEP:"), 3, 0);
    resultado->addWidget(LCEP, 3, 1);
    resultado->addWidget(B_Confirmar, 4, 1, Qt::AlignRight);
    resultado->setColumnStretch(1, 1);

    auto* consulta = new QGridLayout;
    consulta->addWidget(LUF, 0, 0);
    consulta->addWidget(LTipoDocumento, 0, 1);
    consulta->addWidget(cmbUF, 1, 0);
    consulta->addWidget(edDocumento, 1, 1);
    consulta->addWidget(B_Prosseguir, 1, 2);
    consulta->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(consulta);
    layout->addWidget(LProgresso);
    layout->addWidget(pnlResultado);
    layout->addStretch();
    // Measured while the result panel is still part of the layout, so this is the full height.
    // FormShow subtracts the panel's share: with a hint of 300 and a panel of 120 the window opens
    // at 180 and later returns to 300.
    v_Height = sizeHint().height();
    resize(560, v_Height);

    // Owned by the application, freed with this form.
    _F_CEP = TForm::Create<TF_CEP>(nullptr);
}

TF_SEFAZ::~TF_SEFAZ() {
    // The CEP form has no owner widget to delete it. FormDestroy clears the pointer after freeing,
    // so whichever of the two runs first frees it and the other does nothing.
    if (_F_CEP) _F_CEP->Free();
}

void TF_SEFAZ::FormDestroy(QObject*) {
    if (_F_CEP) {
        _F_CEP->Free();
        _F_CEP = nullptr;
    }
}

QString TF_SEFAZ::NomeDocumento() const {
    switch (_TipoDocumento) {
    case edoc::TTipoDocumentoConsulta::tdCNPJ:
        return QStringLiteral("CNPJ");
    case edoc::TTipoDocumentoConsulta::tdIE:
        return QStringLiteral("IE");
    case edoc::TTipoDocumentoConsulta::tdCPF:
        return QStringLiteral("CPF");
    }
    return {};
}

// The return value is the code of the last query, not the modal result: closing the window after a
// successful query without confirming still returns that query's code.
int TF_SEFAZ::ConsultaNovoCNPJ(double CodigoEmpresa, const QString& CNPJ) {
    _CodigoEmpresa = CodigoEmpresa;
    _Documento = CNPJ;
    _TipoDocumento = edoc::TTipoDocumentoConsulta::tdCNPJ;
    ShowModal();
    return _Resultado;
}

void TF_SEFAZ::FormShow(QObject*) {
    LTipoDocumento->setCaption(NomeDocumento());
    edDocumento->setText(_Documento);
    pnlResultado->hide();
    resize(width(), v_Height - pnlResultado->sizeHint().height());
}

void TF_SEFAZ::progresso(const QString& texto) {
    LProgresso->setCaption(literal(texto));
    // Repaints the label before the blocking call that usually follows. User input stays excluded,
    // so a second click on the button cannot re-enter the query.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TF_SEFAZ::B_ProsseguirClick(QObject*) {
    pnlResultado->hide();
    _Resultado = consulta_->ConsultaCNPJ(_CodigoEmpresa, _Documento, cmbUF->Text());
    LNome->setText(consulta_->nameLabel());
    // Radio buttons take '&' as a shortcut mark, hence literal(): "A & B" is passed as "A && B"
    // and appears with one '&'.
    R_endereco1->setText(literal(consulta_->addressLabel()));
    LCEP->setText(consulta_->cepLabel());
    // Undoes what an earlier query left behind. If the second option stayed checked,
    // B_ConfirmarClick would copy the address of the previous CEP.
    R_endereco1->setChecked(true);
    R_endereco2->setText({});
    R_endereco2->setEnabled(false);
    progresso(consulta_->progress());
    if (_Resultado == 0 || _Resultado == 1) {
        progresso("Validando CEP...");
        // Without a CEP the registry's code stands, and only the first address can be chosen.
        if (!XMLCadastro.CEP.isEmpty()) {
            switch (_F_CEP->Consulta(XMLCadastro.CEP)) {
            case -1:
                progresso(QString::fromUtf8("CEP não encontrado!"));
                R_endereco2->setText(QString::fromUtf8("CEP não encontrado!"));
                // Code 3 still reaches the panel below: the registry's address can be confirmed,
                // while the second option only displays the message and stays disabled.
                _Resultado = 3;
                break;
            case 0: {
                progresso(QString::fromUtf8("Escolha o endereço e clique em \"Confirmar\"."));
                const edoc::cep::TDadosCEP& d = _F_CEP->Dados;
                R_endereco2->setText(
                    literal(d.Endereco + u' ' + d.Bairro + u' ' + d.Municipio + QStringLiteral(" - ") + d.UF));
                R_endereco2->setEnabled(true);
                // A found CEP also turns a 1 from the registry into 0, so the caller can no longer
                // tell the two apart.
                _Resultado = 0;
                break;
            }
            default:
                progresso(QString::fromUtf8("Problema de comunicação com WebService CEP. Verifique sua conexão com a "
                                            "Internet e tente consultar novamente."));
                _Resultado = 9;
                break;
            }
        }
    }
    // Codes 0, 1 and 3 leave an address to confirm. With -1 or 9 the panel stays hidden and the
    // user either tries again or cancels the window.
    if (_Resultado == 0 || _Resultado == 1 || _Resultado == 3) {
        pnlResultado->show();
        resize(width(), v_Height);
        B_Confirmar->setEnabled(true);
        return;
    }
    if (MessageDlg("Deseja efetuar nova consulta?", mtConfirmation, mbYes | mbNo) == mrYes) {
        cmbUF->setFocus();
        return;
    }
    ModalResult = mrCancel;
}

void TF_SEFAZ::B_ConfirmarClick(QObject*) {
    if (R_endereco2->isChecked()) {
        const edoc::cep::TDadosCEP& d = _F_CEP->Dados;
        XMLCadastro.Endereco = d.Endereco;
        XMLCadastro.Bairro = d.Bairro;
        XMLCadastro.Cidade = d.Municipio;
        XMLCadastro.UF = d.UF;
        // The number belonged to the registry's street and must not be joined to the one found by
        // CEP.
        XMLCadastro.Numero.clear();
    }
    ModalResult = mrOk;
}

