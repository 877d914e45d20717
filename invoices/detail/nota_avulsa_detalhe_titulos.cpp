// The detail's "Títulos" page: titles typed in the receivable screens with
// the note's data, their deletion and the check of their total.
#include "invoices/detail/nota_avulsa_detalhe.h"
#include "invoices/list/nota_avulsa.h"
#include "invoices/rules/nota_avulsa_regras.h"
#include "invoices/titles/titulos_nota_avulsa.h"

#include "framework/data_module/data_module_library.h"
#include "receivables/titles/list/titulo_receber_novo.h"
#include "shipments/notes/entry/screens/faturamento_nota_saida.h"
#include "shipments/notes/list/nota_faturada.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>
#include <ui/services.h>

namespace {
hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }
}  // namespace

// Connects the page's buttons, grid and menu to one handler. The grid and the menu act through the
// buttons, so habilitaTitulos controls all three ways in.
void TF_Nota_Avulsa_Detalhe::ligaTitulos() {
    for (TSpeedButton* b : {B_AdicionaTitulo, B_ModificaTitulo, B_ExcluiTitulo})
        b->OnClick = [this](QObject* s) { B_TituloClick(s); };
    DBGrid_Titulos->OnDblClick = [this](QObject*) {
        if (B_ModificaTitulo->isEnabled()) B_ModificaTitulo->Click();
    };
    const std::pair<TMenuItem*, TSpeedButton*> menus[] = {
        {Adiciona1, B_AdicionaTitulo}, {Modifica1, B_ModificaTitulo}, {Exclui1, B_ExcluiTitulo}};
    for (const auto& [m, b] : menus) {
        // The copy gives the lambda a plain pointer to hold by value; the structured binding
        // itself cannot be captured before C++20.
        TSpeedButton* botao = b;
        m->OnClick = [botao](QObject*) {
            if (botao->isEnabled()) botao->Click();
        };
    }
}

void TF_Nota_Avulsa_Detalhe::habilitaTitulos() {
    const bool aberta = MainTable && B_Fechar->Caption() == u"Fec&har";
    // A closed query counts as having no titles. Adding needs just an open note, while modifying
    // and deleting also need a row.
    const bool temTitulo = Q_Titulo_Receber->Active() && !Q_Titulo_Receber->IsEmpty();
    B_AdicionaTitulo->setEnabled(aberta);
    B_ModificaTitulo->setEnabled(aberta && temTitulo);
    B_ExcluiTitulo->setEnabled(aberta && temTitulo);
    Adiciona1->setEnabled(B_AdicionaTitulo->isEnabled());
    Modifica1->setEnabled(B_ModificaTitulo->isEnabled());
    Exclui1->setEnabled(B_ExcluiTitulo->isEnabled());
}

// Deletes, adds or modifies a title. Deletion is settled here; the other two go through a
// receivable list created for this call, prepared with the note's data and started by clicking its
// own button.
void TF_Nota_Avulsa_Detalhe::B_TituloClick(QObject* Sender) {
    // The cast comes first because it rejects a null sender or one of another class before the
    // enabled state is read.
    if (!qobject_cast<TSpeedButton*>(Sender) || !static_cast<TSpeedButton*>(Sender)->isEnabled()) return;
    const QVariant nota = valor("SEQUENCIAL_NOTA_SAIDA");
    if (Sender == B_ExcluiTitulo) {
        if (MessageDlg(QString::fromUtf8("Deseja excluir registro?"), mtConfirmation, mbYesNo) != mrYes) return;
        try {
            invoices::ExcluiTituloNota(sessao(), Q_Titulo_Receber->FieldByName("SEQUENCIAL_TITULO_RECEBER")->Value());
        } catch (const invoices::RecusaNota& r) {
            MessageDlg(r.mensagem, mtWarning, mbOK);
            return;
        }
        abreNota(Q_Titulo_Receber);
        Total_Titulo();
        return;
    }
    const bool novo = Sender == B_AdicionaTitulo;
    if (novo) {
        salvaEReedita();
        // The value 2 means that the category allows no receivable titles, so the function ends
        // before the list is created. Total_Titulo skips its check on the same value.
        if (vObrigatorioTituloReceber == 2) {
            MessageDlg(QString::fromUtf8("Atenção! Para esta Categoria de Saída está configurado que não é permitido "
                                         "lançamento de Título a Receber! Verifique!"),
                       mtWarning, mbOK);
            return;
        }
    } else if (Q_Titulo_Receber->IsEmpty()) {
        Total_Titulo();
        return;
    }
    auto* l = TForm::Create<TF_Titulo_Receber_Novo>(this);
    // TituloAvulsaAfterInsert reaches the list through this member while it is open.
    listaTitulos = l;
    // Cleans up on return and on an exception. The member is cleared before the list is freed, so
    // the insert step cannot use a dead pointer, and the global is reset only if it held this
    // list.
    struct Libera {
        TF_Nota_Avulsa_Detalhe* f;
        TF_Titulo_Receber_Novo* l;
        ~Libera() {
            f->listaTitulos = nullptr;
            l->Free();
            if (F_Titulo_Receber_Novo == l) F_Titulo_Receber_Novo = nullptr;
        }
    } libera{this, l};
    l->avulsa = true;
    l->vSeqNotaSaida = nota.toDouble();
    l->F_Nota_Avulsa = F_Nota_Avulsa;
    l->notaAvulsa = nota;
    // The list's hidden shipment notes hold the invoiced-note detail that
    // lets titles of origin 'F' through.
    if (F_Nota_Faturada) l->F_Faturamento_Nota_Saida = F_Nota_Faturada->F_Faturamento_Nota_Saida;
    TQuery* q = l->Q_Titulo_Receber;
    q->Close();
    // The company selected in the list of notes comes first; the note's own is used when that
    // query is closed or empty. TituloAvulsaAfterInsert repeats the choice, so the query and the
    // new title agree.
    const QVariant empresa = F_Nota_Avulsa && F_Nota_Avulsa->Q_Empresa->Active() && !F_Nota_Avulsa->Q_Empresa->IsEmpty()
                                 ? F_Nota_Avulsa->Q_Empresa->FieldByName("CODIGO_EMPRESA")->Value()
                                 : valor("CODIGO_EMPRESA");
    q->ParamByName("EMPRESA")->setValue(empresa);
    // A new title opens the query with key -1 and the three status filters at "N"; a modification
    // passes the selected key with them at "S", so the title is not left out for its status.
    q->ParamByName("CHAVE")->setValue(novo ? QVariant(-1)
                                           : Q_Titulo_Receber->FieldByName("SEQUENCIAL_TITULO_RECEBER")->Value());
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q->ParamByName(p)->setValue(novo ? "N" : "S");
    q->Open();
    // Must be set before the click below, which starts the insertion. It replaces the list's own
    // handler, so TituloAvulsaAfterInsert has to call that one itself.
    q->AfterInsert = [this](TDataSet* d) { TituloAvulsaAfterInsert(d); };
    if (novo) l->B_Novo->Click();
    else l->B_Altera->Click();
    abreNota(Q_Titulo_Receber);
    Total_Titulo();
}

void TF_Nota_Avulsa_Detalhe::TituloAvulsaAfterInsert(TDataSet* DataSet) {
    // The list's own step runs first and the note's values are written after it, so they win
    // wherever both set the same field.
    if (listaTitulos) listaTitulos->Q_Titulo_ReceberAfterInsert(DataSet);
    auto poeTitulo = [DataSet](const char* campo, const QVariant& v) {
        // A column that the query lacks is skipped instead of raising an error.
        if (TField* f = DataSet->FindField(campo)) f->setValue(v);
    };
    const QVariant empresa = F_Nota_Avulsa && F_Nota_Avulsa->Q_Empresa->Active() && !F_Nota_Avulsa->Q_Empresa->IsEmpty()
                                 ? F_Nota_Avulsa->Q_Empresa->FieldByName("CODIGO_EMPRESA")->Value()
                                 : valor("CODIGO_EMPRESA");
    poeTitulo("CODIGO_EMPRESA", empresa);
    poeTitulo("CODIGO_CLIENTE", valor("CODIGO_CLIENTE"));
    poeTitulo("ORIGEM", QStringLiteral("F"));
    poeTitulo("SEQUENCIAL_NOTA_SAIDA", valor("SEQUENCIAL_NOTA_SAIDA"));
    poeTitulo("CODIGO_ESPECIE", QStringLiteral("DUP"));
    poeTitulo("CODIGO_INDICE", valor("CODIGO_INDICE"));
}

// Loads the titles again and compares their total with the note's value. A difference is reported
// as a message and blocks nothing.
void TF_Nota_Avulsa_Detalhe::Total_Titulo() {
    if (vObrigatorioTituloReceber == 2) return;
    abreNota(Q_Titulo_Receber);
    if (const auto aviso = invoices::AvisoTotalTitulos(sessao(), valor("SEQUENCIAL_NOTA_SAIDA"), valor("VALOR_TOTAL")))
        MessageDlg(*aviso, mtInformation, mbOK);
}
