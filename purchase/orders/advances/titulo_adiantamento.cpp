/*
 * Creates the payable title of an advance and ties the two records together. Prepara checks the
 * advance, inserts the title's row and hooks the editor's commit; MostraEditor then shows the
 * editor, and its save calls vincula, so title and link share a transaction. Conclui follows and
 * links a title that was stored without its link. Modifica is the separate path for a title that
 * already exists. The object holds the list form from criaLista until its destructor, which also
 * resets the global form pointers.
 */
#include "purchase/orders/advances/titulo_adiantamento.h"

#include "purchase/orders/advances/adiantamentos_ordem.h"
#include "purchase/orders/ordem_compra_detalhe.h"

#include "payables/titles/editor/titulo_pagar_detalhe.h"
#include "payables/titles/list/titulo_pagar.h"

#include "framework/forms/control_switching.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/services.h>

#include <functional>
#include <stdexcept>

namespace purchase {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// Runs `depois` after the form's own show step, for one showing.
struct AposMostrar {
    TForm* f;
    TNotifyEvent antes;
    AposMostrar(TForm* form, std::function<void()> depois) : f(form), antes(form->OnShow) {
        // The lambda holds its own copies of the earlier handler and of the added step, so it does
        // not depend on this object's members.
        f->OnShow = [a = antes, depois](QObject* s) {
            if (a) a(s);
            depois();
        };
    }
    // Puts the earlier handler back, so the form must still exist when this object goes out of
    // scope.
    ~AposMostrar() { f->OnShow = antes; }
};

}  // namespace

// Several suppliers may share the entity; the ordering makes the lowest code the one returned. No
// supplier gives 0 instead of Null, which Prepara tests before filling the supplier fields.
QVariant FornecedorDoProprietario(hostdb::Session& s, const QVariant& entidade) {
    const QVariant codigo = s.scalar("SELECT CODIGO_FORNECEDOR FROM KARVO_MAT.FORNECEDOR WHERE ID_ENTIDADE = :E "
                                     "ORDER BY CODIGO_FORNECEDOR",
                                     {{"E", entidade}});
    return codigo.isNull() ? QVariant(0) : codigo;
}

// A Null species is refused without a query. The user name is normalised in the same way as for
// the dialog's species list.
bool EspeciePermitida(hostdb::Session& s, const QVariant& especie, const QString& usuario) {
    if (especie.isNull()) return false;
    return s.scalar("SELECT COUNT(*) FROM KARVO_FIN.ESPECIE_TITULO_USUARIO WHERE ID_ESPECIE_TITULO = :E "
                    "AND USUARIO = :U",
                    {{"E", especie}, {"U", usuario.trimmed().toUpper()}})
               .toInt() > 0;
}

void VinculaAdiantamentoFornecedor(hostdb::Session& s, const QVariant& titulo) {
    // MIN gives one row in every case: Null when no supplier advance refers to the title, which
    // ends the method with nothing updated, and the lowest id when several do.
    const QVariant id = s.scalar("SELECT MIN(ID_ADIANTAMENTO_FORNECEDOR) FROM KARVO_FIN.ADIANTAMENTO_FORNECEDOR "
                                 "WHERE SEQUENCIAL_TITULO_PAGAR = :T",
                                 {{"T", titulo}});
    if (id.isNull()) return;
    s.execute("UPDATE KARVO_FIN.TITULO_PAGAR SET ID_ADIANTAMENTO_FORNECEDOR = :A WHERE SEQUENCIAL_TITULO_PAGAR = :T",
              {{"A", id}, {"T", titulo}});
}

// The advance's key is kept from the start because the dataset may have moved by the time the
// title is saved; vincula uses it to find the row again.
TituloAdiantamento::TituloAdiantamento(TF_OrdemCompraDetalhe& d, AdiantamentosOrdem& p) : d_(d), pagina_(p) {
    adiantamento_ = d.Q_Adiantamento->FieldByName("ID_ADIANTAMENTO_COMPRA_GADO")->Value();
}

TituloAdiantamento::~TituloAdiantamento() {
    if (!Lista) return;
    // Copied before Free, since Lista cannot be read afterwards. The commit handler captures this
    // object, so it is detached first. The globals are reset only if they still point to these
    // forms.
    TF_Titulo_Pagar_Detalhe* editor = Lista->Detalhe;
    if (editor) editor->OnCommit = nullptr;
    Lista->Free();
    if (F_Titulo_Pagar == Lista) F_Titulo_Pagar = nullptr;
    if (F_Titulo_Pagar_Detalhe == editor) F_Titulo_Pagar_Detalhe = nullptr;
}

// Opens the title list for one key and publishes it as the global form. The destructor frees just
// the Lista it finds, so this is to be called once per object.
TF_Titulo_Pagar* TituloAdiantamento::criaLista(const QVariant& chave, bool existente) {
    Lista = TForm::Create<TF_Titulo_Pagar>(&d_);
    F_Titulo_Pagar = Lista;
    Lista->Q_Empresa->Close();
    Lista->Q_Empresa->Open();
    TQuery* q = Lista->Q_TituloPagar;
    q->Close();
    q->ParamByName("CHAVE")->setValue(chave);
    q->ParamByName("EMPRESA")->setValue(0);
    q->ParamByName("USUARIO")->setValue(UsuarioAtual());
    if (existente) {
        for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q->ParamByName(p)->setValue("S");
        Lista->sql_titulo_pagar = q->SQL().Text();
    }
    q->Open();
    return Lista;
}

// Returns false, after a warning, when the species is not permitted; the caller must then not show
// the editor, because Lista has not been created. Errors from the trial check pass through to the
// caller.
bool TituloAdiantamento::Prepara() {
    TQuery* a = d_.Q_Adiantamento;
    TQuery* o = d_.MainTable;
    hostdb::Session& s = o->session();
    auto adv = [a](const char* c) { return a->FieldByName(u8(c))->Value(); };
    // 1, 2. The owner's supplier; the species the user may use.
    const QVariant fornecedor = FornecedorDoProprietario(s, o->FieldByName("ID_ENTIDADE_PROPRIETARIO")->Value());
    if (!EspeciePermitida(s, adv("SEQUENCIAL_ESPECIE_TITULO"), UsuarioAtual())) {
        MessageDlg(u8("Espécie de Título não permitida para o usuário! Por favor, verifique!"), mtWarning, mbOK);
        return false;
    }
    // The checks the link will run, so that no title is made that it would refuse.
    a->Edit();
    // A dry run: the handler is called in edit state and the edit is cancelled whether it passes
    // or throws, so the advance is left as it was.
    try {
        pagina_.Q_AdiantamentoBeforePost(a);
    } catch (...) {
        a->Cancel();
        throw;
    }
    a->Cancel();

    // 3. The list and the new title's row, its fields in this order.
    criaLista(1, false);
    Lista->titulo = true;
    TQuery* t = Lista->Q_TituloPagar;
    t->Insert();
    auto poe = [t](const char* c, const QVariant& v) { t->FieldByName(u8(c))->setValue(v); };
    poe("CODIGO_EMPRESA", o->FieldByName("Empresa")->Value());
    poe("CODIGO_EMPRESA_LOCAL", adv("CODIGO_EMPRESA_LOCAL"));
    // A supplier of 0 means none was found, and both supplier fields then stay as Insert left
    // them.
    if (fornecedor.toDouble() != 0) {
        poe("CODIGO_FORNECEDOR", fornecedor);
        poe("RAZAO_SOCIAL_FORNECEDOR",
            BuscaCampo("KARVO_MAT.Fornecedor", "Razao_Social", "Codigo_Fornecedor", {}, fornecedor));
    }
    poe("DATA_EMISSAO", DataHoraServidor());
    poe("DATA_VENCIMENTO_ORIGINAL", adv("Data Pagamento"));
    poe("DATA_VENCIMENTO", adv("Data Pagamento"));
    poe("CODIGO_INDICE", 1);
    poe("ORIGEM", "A");
    poe("VALOR", adv("Valor"));
    poe("NUMERO_TITULO", o->FieldByName(u8("Número Ordem Compra"))->AsString());
    poe("NUMERO_TITULO_BANCO", ".");
    poe("CODIGO_EMPENHO", adv("CODIGO_EMPENHO"));
    poe("SEQUENCIAL_ESPECIE_TITULO", adv("SEQUENCIAL_ESPECIE_TITULO"));
    TQuery* p = d_.Q_Parametros;
    const bool aprovacao = p->Active() && !p->IsEmpty() && p->FieldByName("APROVACAO_ORDEM_COMPRA")->AsFloat() == 1;
    // With the approval parameter at 1 the title starts at 0, not approved. With any other value,
    // or without a parameter row, it starts at 1.
    poe("COMPRA_GADO_APROVADA", aprovacao ? 0 : 1);
    const QVariant especie = adv("SEQUENCIAL_ESPECIE_TITULO");
    poe("DESCRICAO_ESPECIE_TITULO",
        BuscaCampo("KARVO_FIN.ESPECIE_TITULO", "DESCRICAO", "SEQUENCIAL_ESPECIE_TITULO", {}, especie));
    poe("CODIGO_ESPECIE", BuscaCampo("KARVO_FIN.ESPECIE_TITULO", "CODIGO_ESPECIE", "SEQUENCIAL_ESPECIE_TITULO", {}, especie));
    // Remembers the key the new row already has after Insert. If it were Null, neither the commit
    // handler nor Conclui would link anything.
    Chave = t->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value();

    // 4, 5. The editor's save links the title it saves, in its transaction.
    TF_Titulo_Pagar_Detalhe* e = Lista->Detalhe;
    e->AtivaOuDesativa = true;
    // Links only when the saved row carries the remembered key, so a different title saved from
    // the same editor does not take over the advance. An exception from vincula reaches the code
    // that raised the event.
    e->OnCommit = [this, t](int tipo) {
        if (tipo != 0) return;
        const QVariant salvo = t->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value();
        if (!salvo.isNull() && !Chave.isNull() && salvo.toDouble() == Chave.toDouble()) vincula();
    };
    return true;
}

void TituloAdiantamento::MostraEditor() {
    TF_Titulo_Pagar_Detalhe* e = Lista->Detalhe;
    // These locks are applied after the form's show step so that step cannot overwrite them.
    // Disabling the new-title commands keeps the editor on the title whose key Chave holds.
    AposMostrar depois(e, [e] {
        e->RG_Origem->setReadOnly(true);
        e->RG_Origem->setEnabled(false);
        e->DBEdit2->setEnabled(false);
        e->b_Fornecedor->setEnabled(false);
        e->B_Novo->setEnabled(false);
        e->Novo1->setEnabled(false);
        HabilitaEdicaoControle(e->DBEdit7, false);
    });
    e->ShowModal();
}

// Writes the title's key into the advance and then the supplier advance's id into the title. It
// neither starts nor commits a transaction: the editor's save or Conclui provides one around it.
void TituloAdiantamento::vincula() {
    TQuery* a = d_.Q_Adiantamento;
    // A save rolled back earlier leaves its applied change in the cache.
    if (a->UpdatesPending()) a->CancelUpdates();
    // The row is searched by its stored key; if it has gone, throwing makes the surrounding save
    // fail instead of leaving a title without its advance.
    if (!a->Locate("ID_ADIANTAMENTO_COMPRA_GADO", adiantamento_, {}))
        throw std::runtime_error("the advance of the title is no longer listed");
    a->Edit();
    a->FieldByName("SEQUENCIAL_TITULO_PAGAR")->setValue(Chave);
    try {
        a->Post();
        a->ApplyUpdates();
    } catch (...) {
        // Post can fail with the row still in edit, while a failure in ApplyUpdates comes after
        // the edit has closed, hence the state test. The cached change is discarded in both cases.
        if (a->State() == dsEdit) a->Cancel();
        a->CancelUpdates();
        throw;
    }
    VinculaAdiantamentoFornecedor(a->session(), Chave);
}

// Asks the database and not the dataset, whose cached row may differ from what was committed.
bool TituloAdiantamento::vinculado() {
    return !d_.MainTable->session()
                .scalar("SELECT SEQUENCIAL_TITULO_PAGAR FROM KARVO_PEC.ADIANTAMENTO_COMPRA_GADO "
                        "WHERE ID_ADIANTAMENTO_COMPRA_GADO = :A",
                        {{"A", adiantamento_}})
                .isNull();
}

// Runs after the editor closes. It ends any open edit, then returns if there is no title key, if
// the advance is already linked or if the title was never stored. What remains is a stored title
// without a link, which is tied in a transaction of its own.
void TituloAdiantamento::Conclui() {
    TQuery* a = d_.Q_Adiantamento;
    if (a->State() == dsEdit || a->State() == dsInsert) a->Cancel();
    // What was written is read back when the page reopens.
    if (a->UpdatesPending()) a->CommitUpdates();
    if (Chave.isNull() || vinculado()) return;
    hostdb::Session& s = d_.MainTable->session();
    if (s.scalar("SELECT COUNT(*) FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T", {{"T", Chave}})
            .toInt() == 0)
        return;
    TDatabase* db = a->Database();
    db->StartTransaction();
    try {
        vincula();
        db->Commit();
    } catch (...) {
        // A failed Commit may already have ended the transaction, so its state is checked before
        // rolling back.
        if (db->InTransaction()) db->Rollback();
        throw;
    }
    // The cached change is released only after the commit has succeeded.
    a->CommitUpdates();
}

// Opens the advance's existing title for change. An empty result is reported as a missing right
// and the editor does not open.
void TituloAdiantamento::Modifica() {
    const QVariant chave = d_.Q_Adiantamento->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value();
    criaLista(chave, true);
    if (Lista->Q_TituloPagar->IsEmpty()) {
        MessageDlg(u8("Usuário não possui direitos para alterar este vencimento !"), mtInformation, mbOK);
        return;
    }
    TF_Titulo_Pagar_Detalhe* e = Lista->Detalhe;
    AposMostrar depois(e, [e] {
        e->B_Novo->setVisible(false);
        e->B_Novo->setText(QString());
        e->Novo1->setVisible(false);
        e->Novo1->setEnabled(false);
        e->RG_Origem->setReadOnly(true);
    });
    // Goes through the list's own change button, so its normal path runs. The show hook above has
    // to be installed before this click and lasts until the method ends.
    Lista->B_Altera->Click();
}

}  // namespace purchase
