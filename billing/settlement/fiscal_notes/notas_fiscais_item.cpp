// The notes of a legal-person settlement and the producer notes of a
// natural person's, as the item dialog shows, adds, deletes, links and
// unlinks them.
#include "billing/settlement/fiscal_notes/item_faturamento_detalhe_notas_fiscais.h"
#include "billing/settlement/fiscal_notes/notas_fiscais_acerto.h"
#include "billing/settlement/item_faturamento_detalhe.h"

#include "billing/list/componentes.h"
#include "billing/list/faturamento_entrada.h"
#include "billing/posting/acerto_valores.h"
#include "billing/settlement/acerto_rotinas.h"
#include "billing/settlement/faturamento_detalhe.h"

#include "framework/forms/grid_columns.h"
#include "framework/routines/access_key.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global5.h"

#include <data/data.h>
#include <ui/dbgrid.h>
#include <ui/services.h>

#include <memory>

namespace {

using billing::aviso;
using billing::numero;

// SEQUENCIAL_NOTA_ENTRADA is in the notes query but in neither save statement, so posting a row
// leaves its link to the entry note as the database has it. The parameter names must match the
// query's field names, since the update object fills them by name.
const char* kInsereNota =
    "INSERT /*3331*/ INTO KARVO_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL, ID_ACERTO, TIPO_NOTA, "
    "ID_NOTA_FISCAL_PRODUTOR, NUMERO_NOTA, SERIE, ESPECIE, VALOR, BASE_ICMS, ALIQUOTA_ICMS, DATA_EMISSAO, DATA_ENTRADA, "
    "CHAVE_ACESSO, MODELO_DOCUMENTO_FISCAL, CATEGORIA_NOTA_PROPRIA, CATEGORIA_COMPLEMENTO, OBSERVACAO_NFE) VALUES "
    "(:ID_ACERTO_NOTA_FISCAL, :ID_ACERTO, :TIPO_NOTA, :ID_NOTA_FISCAL_PRODUTOR, :NUMERO_NOTA, :SERIE, :ESPECIE, :VALOR, "
    ":BASE_ICMS, :ALIQUOTA_ICMS, :DATA_EMISSAO, :DATA_ENTRADA, :CHAVE_ACESSO, :MODELO_DOCUMENTO_FISCAL, "
    ":CATEGORIA_NOTA_PROPRIA, :CATEGORIA_COMPLEMENTO, :OBSERVACAO_NFE)";
// The OLD_ parameter carries the key as it was before the edit, so the row is found by its stored
// id.
const char* kAlteraNota =
    "UPDATE /*3331*/ KARVO_PEC.ACERTO_NOTA_FISCAL SET ID_ACERTO = :ID_ACERTO, TIPO_NOTA = :TIPO_NOTA, "
    "ID_NOTA_FISCAL_PRODUTOR = :ID_NOTA_FISCAL_PRODUTOR, NUMERO_NOTA = :NUMERO_NOTA, SERIE = :SERIE, "
    "ESPECIE = :ESPECIE, VALOR = :VALOR, BASE_ICMS = :BASE_ICMS, ALIQUOTA_ICMS = :ALIQUOTA_ICMS, "
    "DATA_EMISSAO = :DATA_EMISSAO, DATA_ENTRADA = :DATA_ENTRADA, CHAVE_ACESSO = :CHAVE_ACESSO, "
    "MODELO_DOCUMENTO_FISCAL = :MODELO_DOCUMENTO_FISCAL, CATEGORIA_NOTA_PROPRIA = :CATEGORIA_NOTA_PROPRIA, "
    "CATEGORIA_COMPLEMENTO = :CATEGORIA_COMPLEMENTO, OBSERVACAO_NFE = :OBSERVACAO_NFE "
    "WHERE ID_ACERTO_NOTA_FISCAL = :OLD_ID_ACERTO_NOTA_FISCAL";

const fw::GridColumn kColunasNotas[] = {
    {"TIPO_NOTA_DESCRICAO", {"Tipo Nota"}, 130}, {"NUMERO_NOTA", {"Nota Fiscal"}, 90},
    {"ESPECIE", {"Espécie"}, 60},                {"SERIE", {"Série"}, 50},
    {"SITUACAO", {"Situação"}, 100},             {"ALIQUOTA_ICMS", {"% ICMS"}, 60},
    {"BASE_ICMS", {"Base de Cálculo"}, 110},     {"VALOR", {"Valor Total"}, 110},
};

// A field the query does not have counts as 0, so callers can't tell it from a stored zero.
double campo(TDataSet* d, const char* nome) {
    TField* f = d->FindField(QString::fromUtf8(nome));
    return f ? numero(f->Value()) : 0.0;
}

bool editando(const TDataSet* d) { return d && (d->State() == dsEdit || d->State() == dsInsert); }

QString texto(TDataSet* d, const char* nome) { return d->FieldByName(QString::fromUtf8(nome))->AsString(); }

// Runs `passos` in a transaction of the query's database; a failure rolls
// it back and goes on to the caller.
template <class F>
void transacao(TQuery* q, F passos) {
    // When a transaction is already open the steps simply join it: propria is false, and both
    // commit and rollback are left to whoever started it.
    TDatabase* db = q->Database();
    const bool propria = db && !db->InTransaction();
    if (propria) db->StartTransaction();
    try {
        passos();
        if (propria) db->Commit();
    } catch (...) {
        // An Abort raised by the steps lands here too, so a refusal undoes the earlier steps just
        // as an error does. The state is asked again because a failed commit may already have
        // ended the transaction.
        if (propria && db->InTransaction()) db->Rollback();
        throw;
    }
}

// In a company of Paraguay (country 5860) note numbers take the company's
// document-number mask of the header's entry-note parameters.
void mascaraDocumento(TDataSet* d, const char* nome, TForm* cabecalho) {
    TField* f = d->FindField(QString::fromUtf8(nome));
    if (!f || numero(RetornaConfiguracao("CODIGO_PAIS_EMPRESA")) != 5860) return;
    // A null header or one of another form type gives a null cast, and the field then keeps its
    // plain display, as it does while the parameters query is closed or empty.
    auto* detalhe = dynamic_cast<TF_FaturamentoDetalhe*>(cabecalho);
    if (!detalhe || !detalhe->Q_NotaEntradaParametro->Active() || detalhe->Q_NotaEntradaParametro->IsEmpty()) return;
    f->setEditMask(detalhe->Q_NotaEntradaParametro->FieldByName("MASCARA_NUMERO_DOCUMENTO")->AsString());
}

}  // namespace

// Has to run before the queries are opened, because formats and masks are set in their AfterOpen
// events. Q_AcertoNotaFiscalBeforeDelete is not hooked up here as an event; SpeedButton19Click
// calls it directly and acts on its result.
void TF_ItemFaturamentoDetalhe::LigaNotasFiscais() {
    auto* u = new TUpdateSQL(this);
    u->setObjectName("Upd_AcertoNotaFiscal");
    u->InsertSQL().setText(QString::fromUtf8(kInsereNota));
    u->ModifySQL().setText(QString::fromUtf8(kAlteraNota));
    // Removes the note row alone. The dialog's delete button goes through ExcluiNotaAcerto
    // instead, which also clears the species lines and the generated records.
    u->DeleteSQL().setText("DELETE /*3331*/ FROM KARVO_PEC.ACERTO_NOTA_FISCAL "
                           "WHERE ID_ACERTO_NOTA_FISCAL = :OLD_ID_ACERTO_NOTA_FISCAL");
    Q_AcertoNotaFiscal->setUpdateObject(u);
    fw::addColumns(DBGrid_NotasPJ, kColunasNotas);
    Q_AcertoNotaFiscal->AfterOpen = [this](TDataSet* d) { Q_AcertoNotaFiscalAfterOpen(d); };
    Q_AcertoNotaFiscal->AfterScroll = [this](TDataSet* d) { Q_AcertoNotaFiscalAfterScroll(d); };
    Q_AcertoNotaFiscal->AfterInsert = [this](TDataSet* d) { Q_AcertoNotaFiscalAfterInsert(d); };
    Q_AcertoNotaFiscal->BeforePost = [this](TDataSet* d) { Q_AcertoNotaFiscalBeforePost(d); };
    Q_NotaFiscalProdutor->AfterOpen = [this](TDataSet* d) { Q_NotaFiscalProdutorAfterOpen(d); };
    SpeedButton17->OnClick = [this](QObject* s) { SpeedButton17Click(s); };
    SpeedButton19->OnClick = [this](QObject* s) { SpeedButton19Click(s); };
    SpeedButton18->OnClick = [this](QObject* s) { SpeedButton18Click(s); };
    SpeedButton20->OnClick = [this](QObject* s) { SpeedButton20Click(s); };
}

void TF_ItemFaturamentoDetalhe::Q_AcertoNotaFiscalAfterOpen(TDataSet* DataSet) {
    if (TField* f = DataSet->FindField("VALOR")) f->setDisplayFormat("##,###,##0.00");
    for (const char* n : {"BASE_ICMS", "ALIQUOTA_ICMS"})
        if (TField* f = DataSet->FindField(n)) f->setDisplayFormat("0.00");
    // The mask holds 44 digits. Its second part, 0, keeps the separators out of the stored value,
    // and the key check before posting relies on that when it cuts the CNPJ out by position.
    if (TField* f = DataSet->FindField("CHAVE_ACESSO"))
        f->setEditMask("99-9999-99.999.999/9999-99-99-999-999999999-999999999-9;0;_");
    mascaraDocumento(DataSet, "NUMERO_NOTA", cab_.form);
    ReabreFormasPagamento(QVariant());
}

void TF_ItemFaturamentoDetalhe::Q_AcertoNotaFiscalAfterScroll(TDataSet*) {
    // While a row is being typed, the dependent queries stay as they are; they follow the notes
    // again once the query is back in browse state.
    if (editando(Q_AcertoNotaFiscal)) return;
    PostaOcorrencias();
    ReabreOcorrencias();
    ReabreFormasPagamento(QVariant());
    if (Q_AcertoNotaFiscal->Active() && !Q_AcertoNotaFiscal->IsEmpty()) {
        // The parameter takes effect when the query opens, so it is closed, given the current
        // row's entry note and opened again.
        Q_AdiantamentosNotaEntrada->Close();
        Q_AdiantamentosNotaEntrada->ParamByName("SEQUENCIAL_NOTA_ENTRADA")
            ->setValue(Q_AcertoNotaFiscal->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value());
        Q_AdiantamentosNotaEntrada->Open();
    }
}

void TF_ItemFaturamentoDetalhe::Q_AcertoNotaFiscalAfterInsert(TDataSet* DataSet) {
    // Drawing the key here makes it known before the row is saved; the species lines are tied to
    // the note by this same id.
    DataSet->FieldByName("ID_ACERTO_NOTA_FISCAL")->setValue(ProximaSequencia("KARVO_PEC.SQ_ACERTO_NOTA_FISCAL"));
    DataSet->FieldByName("ID_ACERTO")->setValue(idAcerto());
    DataSet->FieldByName("TIPO_NOTA")->setValue("J");
    // These starting values stand for "not filled in": the checks before posting refuse a number
    // or total value of 0 and a blank series or species. The ICMS base and rate may stay 0.
    DataSet->FieldByName("NUMERO_NOTA")->setValue(0);
    DataSet->FieldByName("SERIE")->setValue(QVariant());
    DataSet->FieldByName("ESPECIE")->setValue(QVariant());
    for (const char* n : {"BASE_ICMS", "ALIQUOTA_ICMS", "VALOR"}) DataSet->FieldByName(n)->setValue(0);
}

// Checks the row in a fixed order and stops at the first failure. Abort then throws, so the post
// does not happen and the row stays open for correction. Sums and counts are read from the
// database, which does not hold the row's new values yet; those come from DataSet.
void TF_ItemFaturamentoDetalhe::Q_AcertoNotaFiscalBeforePost(TDataSet* DataSet) {
    hostdb::Session& s = Q_AcertoNotaFiscal->session();
    const QString tipo = texto(DataSet, "TIPO_NOTA");
    const QVariant id = DataSet->FieldByName("ID_ACERTO_NOTA_FISCAL")->Value();
    // Does not return, since Abort throws, so the code after a call can take the condition as met.
    auto recusa = [](const QString& t) {
        aviso(t);
        Abort();
    };
    if (tipo == "C" || tipo == "P") {
        // The row being posted is left out by its id, because its stored value may be old; the
        // typed value is added below. The inner joins keep notes without a live NF-e out of the
        // sum. Because of the GROUP BY, no other live note means no row at all, and the ceiling
        // test is then passed over.
        auto q = s.prepare(
            "SELECT /*3331*/ SUM(NF.VALOR) VALOR_NOTAS,\n"
            "       MAX(NVL(KARVO_PEC.PKG_ACERTO.VALOR_DEVOLUCAO_ACERTO(A.ID_ACERTO), 0)) VALOR_DEVOLUCAO,\n"
            "       MAX(DECODE(P.DESTACA_FUNRURAL_NOTA, 2, NVL(A.VALOR_FUNRURAL, 0), 0)) VALOR_FUNRURAL\n"
            "  FROM KARVO_PEC.ACERTO_NOTA_FISCAL NF, KARVO_MAT.NOTA_ENTRADA NE, KARVO_NFE.NOTA_FISCAL NFE,\n"
            "       KARVO_PEC.ACERTO A, KARVO_PEC.PARAMETROS P\n"
            " WHERE NF.ID_ACERTO = :ID_ACERTO AND NF.ID_ACERTO_NOTA_FISCAL <> :ID\n"
            "   AND NE.SEQUENCIAL_NOTA_ENTRADA = NF.SEQUENCIAL_NOTA_ENTRADA\n"
            "   AND NFE.ID_NOTA_FISCAL = NE.ID_NOTA_FISCAL AND NFE.SITUACAO NOT IN ('C', 'G')\n"
            "   AND A.ID_ACERTO = NF.ID_ACERTO AND P.CODIGO_EMPRESA = NE.CODIGO_EMPRESA\n"
            "   AND " + billing::UmaNota("NF") + "\n"
            " GROUP BY NF.ID_ACERTO");
        q->bind("ID_ACERTO", idAcerto());
        q->bind("ID", id);
        q->execute();
        if (q->next()) {
            // The gross value comes from the open settlement row, returns and Funrural from the
            // database. With 1000 gross, 50 of returns and 15 of Funrural the ceiling is 1065; if
            // the other notes sum to 900, a value of 165 passes and 165.01 is refused. Both sides
            // are rounded so that a binary fraction can't refuse an exact fit. This Redonda takes
            // the value first, while the call in vValorsugeridoNFComplemento gives the decimal
            // places first.
            const double permitido =
                Redonda(campo(acerto(), "VALOR_BRUTO") + numero(q->value(1)) + numero(q->value(2)), 2);
            const double usado = Redonda(campo(DataSet, "VALOR") + numero(q->value(0)), 2);
            if (permitido < usado)
                recusa(QString::fromUtf8("Atenção! Não existe valor para ser gerado Nota de Complemento ou Nota "
                                         "Própria! A somatória dos valores das notas lançadas já atingiu o valor "
                                         "bruto do acerto!"));
        }
        q.reset();
        // One stored 'J' row of the settlement is enough here, whatever the state of its NF-e,
        // unlike in the sum above.
        if (s.scalar("SELECT /*3331*/ COUNT(*) FROM KARVO_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO = :A "
                     "AND TIPO_NOTA = 'J'",
                     {{"A", idAcerto()}})
                .toInt() == 0)
            recusa(QString::fromUtf8("Atenção! Não é possível lançar uma Nota de Complemento ou Nota Própria sem "
                                     "antes cadastrar uma Nota de Terceiro! "));
    } else if (tipo == "J" && DataSet->FieldByName("ID_NOTA_FISCAL_PRODUTOR")->IsNull()) {
        recusa(QString::fromUtf8("Nota Fiscal do Produtor não informada!"));
    }
    // A blank type matches neither branch above and is caught here.
    if (tipo.trimmed().isEmpty()) recusa(QString::fromUtf8("Informar se a nota fiscal é PJ/NFe ou Nota Complementar !"));
    if (campo(DataSet, "NUMERO_NOTA") == 0) recusa(QString::fromUtf8("Informar o número da Nota Fiscal!"));
    if (texto(DataSet, "ESPECIE").trimmed().isEmpty()) recusa(QString::fromUtf8("Informar a Espécie da Nota Fiscal!"));
    if (texto(DataSet, "SERIE").trimmed().isEmpty()) recusa(QString::fromUtf8("Informar a Série da Nota Fiscal!"));
    if (campo(DataSet, "VALOR") == 0) recusa(QString::fromUtf8("Informar o valor total da Nota Fiscal!"));
    // A cleared rate goes back to 0 for complement and own notes; a 'J' row keeps its null.
    if ((tipo == "C" || tipo == "P") && DataSet->FieldByName("ALIQUOTA_ICMS")->IsNull())
        DataSet->FieldByName("ALIQUOTA_ICMS")->setValue(0);
    // The species must be written exactly "NFe", capitals included, for the key to be checked. Own
    // notes are passed over.
    if ((tipo == "J" || tipo == "C") && texto(DataSet, "ESPECIE") == "NFe") {
        const QString chave = texto(DataSet, "CHAVE_ACESSO").trimmed();
        if (chave.isEmpty()) {
            MessageDlg(QString::fromUtf8("A chave de acesso deve ser informada quando nota for complementar ou "
                                         "terceiro e espécie for NFe! "),
                       mtInformation, mbOK);
            Abort();
        }
        // Finds the number the key should carry: the property's CNPJ first, then the one in
        // PECUARISTA, where UTILIZA_CNPJ_SEFAZ picks between CPF_CNPJ and CNPJ, and last the
        // digits of the entity's. LPAD brings an 11-digit CPF to 14 with three leading zeros, the
        // width used in the key. The outer joins keep the property's row even when its postal
        // code, city or PECUARISTA row is missing.
        auto q = s.prepare(
            "SELECT /*3331*/ ES.CODIGO_ORGAO_SEFAZ,\n"
            "       LPAD(NVL(PR.CNPJ_PROPRIEDADE, NVL(DECODE(NVL(PE.UTILIZA_CNPJ_SEFAZ, 0), 0, PE.CPF_CNPJ, PE.CNPJ),\n"
            "            KARVO.SO_NUMERO(E.CPF_CNPJ))), 14, '0') CPF_CNPJ\n"
            "  FROM KARVO_PEC.PROPRIEDADE_RURAL PR\n"
            "  LEFT OUTER JOIN KARVO_FIN.CEP CE ON CE.CEP = PR.CEP\n"
            "  LEFT OUTER JOIN KARVO_FIN.CIDADE CI ON CI.CODIGO_CIDADE = CE.CODIGO_CIDADE\n"
            "  LEFT OUTER JOIN KARVO_MAT.ESTADO ES ON ES.UF = CI.UF\n"
            "  LEFT OUTER JOIN KARVO_PEC.PECUARISTA PE ON PE.ID_ENTIDADE = PR.ID_ENTIDADE\n"
            "  LEFT OUTER JOIN KARVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = PR.ID_ENTIDADE\n"
            " WHERE PR.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL");
        q->bind("ID_PROPRIEDADE_RURAL", acerto()->FieldByName("ID_PROPRIEDADE_RURAL")->Value());
        q->execute();
        // The values are copied out before the statement is released. Without a property row the
        // state code is 0 and the number is empty, so a complete key fails the comparison below.
        const bool achou = q->next();
        const int orgao = achou ? q->value(0).toInt() : 0;
        const QString cpfCnpj = achou ? q->value(1).toString() : QString();
        q.reset();
        // Positions count from 0: two digits of state and four of year and month come first, so
        // the issuer's 14 digits start at 6.
        if (chave.mid(6, 14) != cpfCnpj) {
            MessageDlg("O CNPJ: " + chave.mid(6, 14) +
                           QString::fromUtf8(" informado na chave de acesso diverge do CNPJ/CPF cadastrado na "
                                             "Propriedade rural ou Entidade: ") +
                           cpfCnpj + " !",
                       mtError, mbOK);
            Abort();
        }
        const QDate emissao = DataSet->FieldByName("DATA_EMISSAO")->Value().toDateTime().date();
        // The rest of the key is compared with the row's own date, series and number; a blank
        // answer means no divergence. A series that is not a number goes in as 0, and the model
        // goes in as 55, the NF-e.
        const QString divergencia =
            ValidaChaveAcesso(chave, orgao, cpfCnpj, emissao, 55, texto(DataSet, "SERIE").toInt(),
                              int(campo(DataSet, "NUMERO_NOTA")), QString());
        if (!divergencia.trimmed().isEmpty()) {
            MessageDlg(divergencia, mtError, mbOK);
            Abort();
        }
    }
    if (tipo == "C") {
        const QVariant categoria = DataSet->FieldByName("CATEGORIA_COMPLEMENTO")->Value();
        if (categoria.isNull() || texto(DataSet, "CATEGORIA_COMPLEMENTO").trimmed().isEmpty())
            recusa(QString::fromUtf8("Operação não permitida! Para o Tipo de Nota \"Terceiro Complemento\" é "
                                     "obrigatório informar a Categoria Entrada. Por favor verifique."));
        // The category is looked up at each post of a complement, so one that was deactivated
        // after being picked is refused.
        if (s.scalar("SELECT /*3331*/ COUNT(*) FROM KARVO_MAT.CATEGORIA_NOTA_ENTRADA "
                     "WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :C AND NOTA_COMPLEMENTO = 1 AND ATIVA = 1",
                     {{"C", categoria}})
                .toInt() == 0)
            recusa(QString::fromUtf8("Atenção! Categoria não localizada. Verifique se a categoria está ativa e se é "
                                     "uma categoria de complemento!"));
    } else {
        // Without this, a category picked while the type was still 'C' would be saved with a note
        // of another type.
        DataSet->FieldByName("CATEGORIA_COMPLEMENTO")->setValue(QVariant());
    }
}

// Guards the posting rule from the other side: complement and own notes need a third-party note,
// so a 'J' row can't go while one of them is live. The count covers the whole settlement, so a
// single live complement holds back each of its 'J' rows. On false the user has already been told,
// and the caller must skip the delete.
bool TF_ItemFaturamentoDetalhe::Q_AcertoNotaFiscalBeforeDelete(TDataSet* DataSet) {
    if (texto(DataSet, "TIPO_NOTA") != "J") return true;
    const int vivas = Q_AcertoNotaFiscal->session()
                          .scalar("SELECT /*3331*/ COUNT(*) FROM KARVO_PEC.ACERTO_NOTA_FISCAL NF, "
                                  "KARVO_MAT.NOTA_ENTRADA NE, KARVO_NFE.NOTA_FISCAL NFE\n"
                                  " WHERE NF.ID_ACERTO = :A AND NF.TIPO_NOTA IN ('C', 'P')\n"
                                  "   AND NE.SEQUENCIAL_NOTA_ENTRADA = NF.SEQUENCIAL_NOTA_ENTRADA\n"
                                  "   AND NFE.ID_NOTA_FISCAL = NE.ID_NOTA_FISCAL AND NFE.SITUACAO NOT IN ('C', 'G')",
                                  {{"A", idAcerto()}})
                          .toInt();
    if (vivas == 0) return true;
    aviso(QString::fromUtf8("Atenção! Operação não permitida, primeiro exclua as Notas Terceiro Complemento ou "
                            "Própria!"));
    return false;
}

// Undoes Fundepec, Fundesa and Fundeinfra, lets the editor add a note and then calculates the
// three again, whether or not the editor ended normally.
void TF_ItemFaturamentoDetalhe::SpeedButton17Click(QObject*) {
    if (AcertoEncerrado()) return;
    if (!temLotes()) {
        aviso(QString::fromUtf8("Atenção! Informe os Lotes Abatidos do Acerto!"));
        return;
    }
    {
        // Starts empty so that the editor can be freed at a chosen point, ahead of the
        // recalculation, on both the normal and the failing path. The deleter calls Free instead
        // of delete.
        std::unique_ptr<TF_ItemFaturamentoDetalheNotasFiscais, void (*)(TF_ItemFaturamentoDetalheNotasFiscais*)> editor(
            nullptr, [](TF_ItemFaturamentoDetalheNotasFiscais* e) { e->Free(); });
        auto recalcula = [this] {
            CalculaFundepec();
            CalculaFundeinfra();
            CalculaFundesa();
        };
        try {
            // The undoing is inside the try because a failure in the second or third step must
            // still bring back what the first one took away.
            DesfazFundepec();
            DesfazFundesa();
            DesfazFundeinfra();
            editor.reset(TForm::Create<TF_ItemFaturamentoDetalheNotasFiscais>(this));
            editor->NovoRegistro(Q_AcertoNotaFiscal);
        } catch (...) {
            editor.reset();
            recalcula();
            throw;
        }
        editor.reset();
        recalcula();
    }
    // Read before the reopen, which loses the position. The query lists a note only once its entry
    // note and NF-e row exist, so the search can fail, and the list then goes to its first row.
    const QVariant atual = notaAtual();
    reabre(Q_AcertoNotaFiscal);
    if (!Q_AcertoNotaFiscal->Locate("ID_ACERTO_NOTA_FISCAL", atual)) Q_AcertoNotaFiscal->First();
    TQuery* a = acerto();
    // The default from the materials parameters is used just when the settlement has no value yet;
    // one already chosen stays. The settlement row is left in edit state and is not posted here.
    if (a->FieldByName("DEVOLUCAO_FINANCEIRA")->IsNull() && F_FaturamentoEntrada &&
        F_FaturamentoEntrada->Q_ParametrosMateriais->Active()) {
        if (!editando(a)) a->Edit();
        a->FieldByName("DEVOLUCAO_FINANCEIRA")
            ->setValue(F_FaturamentoEntrada->Q_ParametrosMateriais->FieldByName("DEVOLUCAO_FINANCEIRA_DEFAULT")->Value());
    }
}

void TF_ItemFaturamentoDetalhe::SpeedButton19Click(QObject*) {
    if (AcertoEncerrado()) return;
    // Posting runs the checks of Q_AcertoNotaFiscalBeforePost, so pending edits that fail them
    // stop the delete here, before anything is undone.
    if (editando(Q_AcertoNotaFiscal)) Q_AcertoNotaFiscal->Post();
    if (!Q_AcertoNotaFiscal->Active() || Q_AcertoNotaFiscal->IsEmpty()) return;
    // This is the text the notes query computed when it was last opened. Both comparisons depend
    // on the exact words in sqlAcertoNotaFiscal; a new wording there would let authorised or
    // cancelled notes through.
    const QString situacao = texto(Q_AcertoNotaFiscal, "SITUACAO");
    if (situacao == "Autorizada") {
        aviso(QString::fromUtf8("Atenção! Operação não permitida a Nota Fiscal está Autorizada!"));
        return;
    }
    if (situacao == "Cancelada") {
        aviso(QString::fromUtf8("Atenção! Operação não permitida a Nota Fiscal está Cancelada!"));
        return;
    }
    // Both values are held apart from the query, so the steps below do not depend on the row it
    // stands on.
    const QVariant id = Q_AcertoNotaFiscal->FieldByName("ID_ACERTO_NOTA_FISCAL")->Value();
    const double seq = campo(Q_AcertoNotaFiscal, "SEQUENCIAL_NOTA_ENTRADA");
    try {
        DesfazFundepec();
        DesfazFundesa();
        DesfazFundeinfra();
        // A refusal skips the deletion but not the recalculation further down, since the three
        // amounts were already undone.
        if (Q_AcertoNotaFiscalBeforeDelete(Q_AcertoNotaFiscal)) {
            hostdb::Session& s = Q_AcertoNotaFiscal->session();
            transacao(Q_AcertoNotaFiscal, [&] {
                // The entry note's titles go first, in the same transaction as the note. If
                // ExcluiTitulosNota returns false, Abort makes transacao roll back and the note is
                // not deleted.
                if (seq > 0 && NotaPossuiTitulos(seq) && !ExcluiTitulosNota(seq)) Abort();
                billing::ExcluiNotaAcerto(s, idAcerto(), id);
            });
        }
    } catch (...) {
        // The amounts undone above must come back on the failing path too. The list is reopened as
        // well, and the exception then goes on to the caller.
        CalculaFundepec();
        CalculaFundeinfra();
        CalculaFundesa();
        reabre(Q_AcertoNotaFiscal);
        throw;
    }
    CalculaFundepec();
    CalculaFundeinfra();
    CalculaFundesa();
    reabre(Q_AcertoNotaFiscal);
}

void TF_ItemFaturamentoDetalhe::Q_NotaFiscalProdutorAfterOpen(TDataSet* DataSet) {
    for (const char* n : {"BASE_CALCULO_ICMS", "ALIQUOTA_ICMS", "VALOR_TOTAL", "VALOR_ICMS"})
        if (TField* f = DataSet->FindField(n)) f->setDisplayFormat("#,##0.00");
    // The number field has another name in this query than in the notes query, which is why the
    // helper takes the name as an argument.
    mascaraDocumento(DataSet, "NUMERO_NOTA_FISCAL_PRODUTOR", cab_.form);
}

void TF_ItemFaturamentoDetalhe::SpeedButton18Click(QObject*) {
    if (AcertoEncerrado()) return;
    TQuery* a = acerto();
    // A settlement with ACERTO_PESSOA_JURIDICA 0 can't change its producer notes once it has lots,
    // and the user is taken to the lots page. Other settlements are not held back by their lots.
    if (campo(a, "ACERTO_PESSOA_JURIDICA") == 0 && temLotes()) {
        aviso(QString::fromUtf8("Operação não permitida! \rExistem Lotes Abatidos para este acerto!"));
        PageControl2->setActivePage(TS_LotesAbatidos);
        return;
    }
    if (!Q_Estado->Active()) {
        Q_Estado->ParamByName("ID_PROPRIEDADE_RURAL")->setValue(a->FieldByName("ID_PROPRIEDADE_RURAL")->Value());
        Q_Estado->Open();
    }
    // The search receives finished SQL text, so the ids are written into it. Going through
    // qlonglong drops a fraction and gives plain digits without separators, whatever the locale.
    const auto inteiro = [](const QVariant& v) { return QString::number(qlonglong(numero(v))); };
    // When no entity is loaded, the search runs with ID_ENTIDADE = 0.
    const QVariant entidade = Q_Entidade->Active() && !Q_Entidade->IsEmpty()
                                  ? Q_Entidade->FieldByName("ID_ENTIDADE")->Value()
                                  : QVariant(0);
    const QString sql =
        "SELECT /*3331*/ N.NUMERO_NOTA_FISCAL_PRODUTOR \"Nota              \", N.SERIE \"Série\",\n"
        "       N.DATA_EMISSAO \"Data Emissão\", N.BASE_CALCULO_ICMS \"Base ICMS\", N.ALIQUOTA_ICMS \"Aliquota ICMS\",\n"
        "       N.VALOR_ICMS \"Valor ICMS\", N.VALOR_TOTAL \"valor Total\", N.ID_NOTA_FISCAL_PRODUTOR \"Chave\"\n"
        "  FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR N\n"
        " WHERE N.ID_ORDEM_COMPRA_GADO = " + inteiro(ordem()) + "\n"
        "   AND N.ID_PROPRIEDADE_RURAL = " + inteiro(a->FieldByName("ID_PROPRIEDADE_RURAL")->Value()) + "\n"
        "   AND N.ID_ENTIDADE = " + inteiro(entidade);
    // In Paraguay the "Nota" column shows the document-number mask.
    const QVariant escolhida = fw::pesquisaGlobal5(this, sql, 8, 1, 1, [this](TDataSet* d) {
        fw::escondeRowid(d);
        // The heading of the first column is padded with spaces, so its name is read from the
        // field instead of being typed again. The temporary UTF-8 copy lives until the call
        // returns, so the pointer stays valid inside it.
        if (d->FieldCount() > 0) mascaraDocumento(d, d->Fields(0)->FieldName().toUtf8().constData(), cab_.form);
    });
    // A null choice ends the click without linking a note.
    if (escolhida.isNull()) return;
    VinculaNotasProdutor(campo(a, "ID_PROPRIEDADE_RURAL"), numero(escolhida), numero(idAcerto()),
                         numero(a->FieldByName("ID_ORDEM_COMPRA_GADO")->Value()));
}

void TF_ItemFaturamentoDetalhe::SpeedButton20Click(QObject*) {
    if (AcertoEncerrado()) return;
    if (campo(acerto(), "ACERTO_PESSOA_JURIDICA") == 0 && temLotes()) {
        aviso(QString::fromUtf8("Operação não permitida! \rExistem Lotes abatidos para este acerto."));
        PageControl2->setActivePage(TS_LotesAbatidos);
        return;
    }
    if (!Q_NotaFiscalProdutor->Active() || Q_NotaFiscalProdutor->IsEmpty()) return;
    // Just the link is cleared: the producer note stays in its table and can be picked again
    // through SpeedButton18Click, whose search does not look at ID_ACERTO. The update goes past
    // the dataset, so the query has to be reopened to show the change.
    Q_NotaFiscalProdutor->session().execute(
        "UPDATE /*3331*/ KARVO_PEC.NOTA_FISCAL_PRODUTOR SET ID_ACERTO = NULL WHERE ID_NOTA_FISCAL_PRODUTOR = :ID",
        {{"ID", Q_NotaFiscalProdutor->FieldByName("ID_NOTA_FISCAL_PRODUTOR")->Value()}});
    reabre(Q_NotaFiscalProdutor);
}
