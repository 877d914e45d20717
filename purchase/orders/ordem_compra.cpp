/*
 * Runs the list of cattle purchase orders: it opens the detail form for a new, changed or deleted
 * order, checks a record before it is saved and takes an order through its closing. Edits sit in
 * the cached updates of MainTable until gravaRegistro saves them: the post runs the checks,
 * ApplyUpdates sends the SQL, and one commit covers both. Several checks read the parameter
 * queries, so AbreParametros has to run first or those rules are skipped. The detail form is
 * reached through the global F_OrdemCompraDetalhe, which may be null.
 */
#include "purchase/orders/ordem_compra.h"

#include "purchase/orders/items/ordem_compra_itens.h"
#include "purchase/orders/ordem_compra_detalhe.h"
#include "purchase/orders/ordem_compra_sql.h"

#include "edoc/shared/sefaz.h"
#include "framework/routines/fiscal_lookups.h"
#include "framework/routines/temp_query.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/dbcontrols.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <memory>

TF_OrdemCompra* F_OrdemCompra = nullptr;

namespace {

using routines::consulta;

// Each entry is the table column and, after a colon, the field name in MainTable when the two
// differ: "DATA_COMPRA:Data" writes the field Data to DATA_COMPRA, while "USUARIO" stands for
// both. The order matters to montaUpdate, because the insert takes no entries after
// ID_CONTRATO_MP; one added below it is written by updates only. The field must exist in the
// dataset, since it is looked up with FieldByName.
const char* const kUpdCols[] = {"DATA_COMPRA:Data",
                                "USUARIO",
                                "VALOR_TOTAL:Valor Total",
                                "CODIGO_EMPRESA:Empresa",
                                "ID_PROPRIEDADE_RURAL",
                                "ID_ENTIDADE_ACESSOR",
                                "ID_ENTIDADE_PROPRIETARIO",
                                "DATA_EMBARQUE:Data Embarque",
                                "DATA_ABATE:Data Abate",
                                "PESAR_BALANCA:Pesar Balança",
                                "PESO_MORTO:Peso Morto",
                                "FUNRURAL_LIVRE:Funrural",
                                "OBSERVACAO:Observação",
                                "ALIQUOTA_ICMS",
                                "USUARIO_FECHAMENTO",
                                "DATA_FECHAMENTO",
                                "REDUCAO_ICMS",
                                "VALOR_ICMS",
                                "VALOR_FUNRURAL",
                                "ALIQUOTA_FUNRURAL",
                                "DATA_EMISSAO",
                                "PORCENTAGEM_COMISSAO",
                                "VALOR_COMISSAO",
                                "QUANTIDADE_CAMINHAO:Quantidade Caminhão",
                                "KM_FRETE",
                                "VALOR_TOTAL_FRETE",
                                "TOTAL_PAUTA",
                                "CABECA",
                                "OBSERVACAO_RECEBIMENTO:Observação Recebimento",
                                "COMPRA_TRANSFERENCIA",
                                "CODIGO_INDICE:Código Moeda",
                                "TIPO_FRETE:Tipo Frete",
                                "SEQUENCIAL_TRANSPORTADORA:Código Transportadora",
                                "TIPO_ABATE",
                                "PARTICIPA_PROGRAMA_BONUS",
                                "CODIGO_FUNCIONARIO:Código Funcionário",
                                "JUSTIFICATIVA_CANCELAMENTO",
                                "DESCONSIDERA_DESPESA_ACESSORIA",
                                "RASTREADO",
                                "ID_DESTINO_ABATE",
                                "NUMERO_MONITORAMENTO_TAC",
                                "ID_ORDEM_COMPRA_INTEGRACAO",
                                "PESO_ORIGEM",
                                "RENDIMENTO_NEGOCIADO",
                                "RENDIMENTO_REAL",
                                "QUEBRA_PESO_VIAGEM_CB",
                                "QUEBRA_SOBRA_CB",
                                "PREJUIZO_LUCRO_LOTE",
                                "OBSERVACAO_TRANSPORTE",
                                "AUMENTO_DIMINUICAO_CUSTO",
                                "ID_ENTIDADE_RESPONSAVEL_ABATE",
                                "PRIORIDADE_SOLICITACAO",
                                "ID_PRECO_ORIGINACAO",
                                "JUSTIFICATIVA_ACIMA_TABELA",
                                "SITUACAO:Situação",
                                "ID_PROPRIEDADE_RURAL_RECEB",
                                "NUMERO_MONIT_TAC_RECEB",
                                "ID_ENTIDADE_PROPRIETARIO_RECEB",
                                "NEGOCIACAO_MERCADO_FUTURO",
                                "SITUACAO_NEGOCIACAO_M_FUTURO",
                                "RESPOSTA_NEGOCIACAO_M_FUTURO",
                                "JUSTIFICA_RECUSA_NEGOCIACAO",
                                "IMPRIMIR_ETIQUETA_COURO",
                                "DIAS_PRAZO_NEGOCIADO",
                                "ID_CONTRATO_MP",
                                "PESO_APLICADO_CONTRATO",
                                "VALOR_BASE_MACHO",
                                "PERCENTUAL_ACRESCIMO_FUNRURAL",
                                "AJUSTE_MACHO_PRAZO",
                                "TIPO_AJUSTE_MACHO_PRAZO",
                                "DATA_LIBERACAO_ACERTO",
                                "USUARIO_LIBERACAO_ACERTO",
                                "LIBERADO_PARA_ACERTO:liberado_para_acerto"};

// Columns the insert leaves out; the insert adds its own three after ID_CONTRATO_MP.
bool soNaAlteracao(const QString& c) {
    return c == "JUSTIFICATIVA_CANCELAMENTO" || c == "RESPOSTA_NEGOCIACAO_M_FUTURO" ||
           c == "JUSTIFICA_RECUSA_NEGOCIACAO";
}

// The save statements over the record's fields: the columns with their
// field (display) names, bound positionally as :P0, :P1, ...
struct Gravacao {
    QString insert;
    QStringList colunasModify, camposModify, camposInsert;
};

// Builds both lists in one pass. The placeholder number is the size of camposInsert before the
// field is appended, so skipped columns leave no gap: Código Funcionário takes :P35,
// JUSTIFICATIVA_CANCELAMENTO is left out, and DESCONSIDERA_DESPESA_ACESSORIA takes :P36. The
// binding code numbers its parameters by position in camposInsert, so the two sides agree.
Gravacao montaUpdate() {
    Gravacao g;
    QStringList cols, vals;
    bool depoisContrato = false;
    for (const char* coluna : kUpdCols) {
        const QString s = QString::fromUtf8(coluna);
        const QString col = s.section(':', 0, 0);
        const QString campo = s.contains(':') ? s.section(':', 1) : col;
        g.colunasModify << col;
        g.camposModify << campo;
        if (!depoisContrato && !soNaAlteracao(col)) {
            cols << col;
            vals << QStringLiteral(":P%1").arg(g.camposInsert.size());
            g.camposInsert << campo;
        }
        // Set after the entry has been handled, so ID_CONTRATO_MP itself is still inserted and the
        // entries from PESO_APLICADO_CONTRATO on are not.
        if (col == "ID_CONTRATO_MP") depoisContrato = true;
    }
    // These are written at insert only. The update list has none of them, so the key and the
    // production line of a saved order are not changed through MainTable.
    for (const char* c : {"DATA_APROVACAO", "USUARIO_APROVACAO", "ID_LINHA_PRODUCAO", "ID_ORDEM_COMPRA_GADO"}) {
        cols << c;
        vals << QStringLiteral(":P%1").arg(g.camposInsert.size());
        g.camposInsert << c;
    }
    g.insert = "INSERT INTO KARVO_PEC.ORDEM_COMPRA_GADO (" + cols.join(", ") + ") VALUES (" + vals.join(", ") + ")";
    return g;
}

TQuery* novaQuery(QObject* owner, const char* name, const QString& sql) {
    auto* q = new TQuery(owner);
    q->setObjectName(name);
    q->setDatabaseName("Data_Base");
    q->SQL().setText(sql);
    return q;
}

// Null reads as 0, so comparisons made through num treat an empty field and a stored 0 as the
// same. Text that is not a number also gives 0, so it suits numeric columns only.
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// Shows the message, moves the focus when the control can take it, and leaves by the exception
// that Abort raises, so it never returns to the caller. Callers rely on this: the line after a
// refusal can assume that the check passed, and within a post the exception stops the save. `foco`
// may be null, as it is when no detail form exists.
void recusa(const QString& texto, QWidget* foco = nullptr, TMsgDlgType tipo = mtWarning) {
    MessageDlg(texto, tipo, mbOK);
    if (foco && foco->isVisible() && foco->isEnabled()) foco->setFocus();
    Abort();
}

// The box with the "Atenção" title and the warning icon.
void atencao(const QString& texto) {
    Application.MessageBox(texto, QString::fromUtf8("Atenção"), MB_OK | MB_ICONWARNING);
}

}  // namespace

namespace purchase {

// Puts a backslash before each backslash, % and _, to match the ESCAPE clause of Q_Permissao.
// USER_1 becomes USER\_1, which matches that name alone and not USERX1. The backslash has to be
// escaped as well, or one in the name would act on the character after it.
QString likeExato(const QString& nome) {
    QString r;
    for (QChar c : nome) {
        if (c == u'\\' || c == u'%' || c == u'_') r += u'\\';
        r += c;
    }
    return r;
}

// Builds a list form that lives only for this call, binds its MainTable to the given order and
// goes straight to the detail in change mode. The parameters are opened before the detail because
// the save checks read them; with `parametros` false those queries stay closed and the rules that
// need them are skipped.
void abreOrdemCompraFaturamento(QWidget* owner, const QVariant& empresa, const QVariant& linhaProducao,
                                const QVariant& ordemCompra, bool parametros) {
    std::unique_ptr<TF_OrdemCompra> lista(new TF_OrdemCompra(owner));
    F_OrdemCompra = lista.get();
    if (parametros) {
        lista->Q_Empresa->Open();
        // The current row of Q_Empresa counts as the selected company in the save checks, so it
        // has to stand on `empresa` and not on the first row.
        lista->Q_Empresa->Locate("CODIGO_EMPRESA", empresa);
        lista->AbreParametros(empresa);
    }
    TQuery* m = lista->MainTable;
    m->ParamByName("EMPRESA")->setValue(empresa);
    m->ParamByName("ID_LINHA_PRODUCAO")->setValue(linhaProducao);
    for (const char* p : {"ASSESSOR", "PROPRIETARIO_NOTA", "PROPRIETARIO", "ID_ESPECIE_GADO", "ORDEM_COMPRA", "ABATE",
                          "FECHAMENTO", "EMISSAO"})
        m->ParamByName(p)->setValue(0);
    m->ParamByName("ID_ORDEM_COMPRA_GADO")->setValue(ordemCompra);
    const QDateTime hoje(DataHoraServidor().date(), QTime(0, 0));
    m->ParamByName("DATA_INICIO")->setValue(hoje);
    m->ParamByName("DATA_FIM")->setValue(hoje);
    m->ParamByName("SITUACAO1")->setValue("RE");
    for (const char* p : {"SITUACAO2", "SITUACAO3", "SITUACAO4", "SITUACAO5", "SITUACAO6"})
        m->ParamByName(p)->setValue(QVariant());
    m->Open();
    lista->form = u'F';
    // Passing B_Altera as the sender picks the change branch of B_NovoClick. The detail is
    // destroyed before that call returns, so `lista` outlives it.
    lista->B_NovoClick(lista->B_Altera);
}

// Saves the current record as one unit. Post fires BeforePost, whose checks can run SQL of their
// own, so the transaction is opened before it; a refusal or a database error rolls everything back
// and goes on to the caller. A transaction that is already open is joined and then committed here,
// which lets a caller put its own statements in the same commit, as fecharOrdemCompraGado does
// with its history row.
void gravaRegistro(TQuery* q) {
    TDatabase* db = q->Database();
    if (!db->InTransaction()) db->StartTransaction();
    try {
        q->Post();
        q->ApplyUpdates();
        db->Commit();
    } catch (...) {
        db->Rollback();
        throw;
    }
    // The cached changes are cleared only after the commit, so a failed save does not drop them
    // from the dataset.
    q->CommitUpdates();
}

// Returns true when the destination may stay: none is given, it does not demand the signature
// check, or an edit leaves it unchanged. Otherwise the order's receivings decide. It shows its own
// message before returning false, and the caller has to stop the save.
bool ValidaConferenciaAssinatura(TDataSet* DataSet) {
    TField* destino = DataSet->FieldByName("ID_DESTINO_ABATE");
    if (destino->IsNull()) return true;
    const QVariant exige = BuscaCampo("karvo_pec.destino_abate", "exige_conferencia_assinatura", "id_destino_abate", {},
                                      destino->Value());
    if (num(exige) != 1) return true;
    // An edit is checked only when the destination changes, so an order that already has it can
    // still be saved; an insert always goes on to the query.
    if (DataSet->State() != dsInsert && destino->Value() == destino->OldValue()) return true;
    const QVariant id = DataSet->FieldByName("ID_ORDEM_COMPRA_GADO")->Value();
    // Because of the GROUP BY, an order without receivings gives no row at all instead of a row of
    // nulls, and the IsEmpty test below lets it pass. A receiving without a signature record
    // counts as 0 through the left join and NVL.
    auto q = consulta({"SELECT MAX(NVL(A.DOCUMENTACAO_ACEITA, 0)) ACEITA, COUNT(*) RECEBIMENTOS",
                       "  FROM KARVO_PEC.RECEBIMENTO_GADO R", "  LEFT JOIN KARVO_PEC.RECEBIMENTO_GADO_ASSINATURA A",
                       "    ON A.ID_RECEBIMENTO_GADO_ASSINATURA = R.ID_RECEBIMENTO_GADO_ASSINATURA",
                       " WHERE R.ID_ORDEM_COMPRA_GADO = :ID GROUP BY R.ID_ORDEM_COMPRA_GADO"});
    q->ParamByName("ID")->setValue(id);
    q->Open();
    if (q->IsEmpty() || q->FieldByName("ACEITA")->AsFloat() != 0) return true;
    MessageDlg(
        QString::fromUtf8("Atenção! Não é permitido informar a Procedência ") +
            DataSet->FieldByName("SIGLA")->AsString() + QString::fromUtf8(" pois a Ordem de Compra ") + id.toString() +
            QString::fromUtf8(" possui Recebimento sem Conferência de Assinatura ou com a Documentação Recusada."),
        mtWarning, mbOK);
    return false;
}

}  // namespace purchase

TF_OrdemCompra::TF_OrdemCompra(QWidget* owner) : TCF_OrdemCompra(owner) {
    setObjectName("F_OrdemCompra");
    setCaption(QString::fromUtf8("Ordens de Compra de Matéria Prima"));
    MainTable->setDatabaseName("Data_Base");
    MainTable->SQL().setText(QString::fromUtf8(purchase::sql::kMainTable));
    // With cached updates a Post changes only memory. The database is written by OnUpdateRecord,
    // row by row, when ApplyUpdates runs.
    MainTable->setCachedUpdates(true);
    MainTable->setRequestLive(true);
    // Writes one cached row with its own SQL. The statements are built on the first call and kept,
    // since they do not depend on the record. An exception leaves before `action` is set, so the
    // row is not marked as applied and gravaRegistro rolls back.
    MainTable->OnUpdateRecord = [this](TDataSet* d, TUpdateKind kind, TUpdateAction& action) {
        static const Gravacao g = montaUpdate();
        hostdb::Params p;
        auto liga = [&](const QStringList& campos) {
            for (int i = 0; i < campos.size(); ++i)
                p.push_back({QStringLiteral("P%1").arg(i), d->FieldByName(campos[i])->Value()});
        };
        // The key as it was read, so that the update and the delete find the row even if the field
        // has been edited since.
        const QVariant antigo = d->FieldByName("ID_ORDEM_COMPRA_GADO")->OldValue();
        if (kind == ukModify) {
            // The columns the clerk changed, each while it still holds what was read.
            std::vector<data::ColumnWrite> w;
            for (int i = 0; i < g.colunasModify.size(); ++i)
                data::addChange(w, p, g.colunasModify[i], d->FieldByName(g.camposModify[i]), true);
            p.push_back({"OLD_ID", antigo});
            data::updateRow(MainTable->session(), "UPDATE KARVO_PEC.ORDEM_COMPRA_GADO", w,
                            "ID_ORDEM_COMPRA_GADO = :OLD_ID", p, MainTable);
        } else if (kind == ukInsert) {
            liga(g.camposInsert);
            MainTable->session().execute(g.insert, p);
        } else {
            MainTable->session().execute("DELETE FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :OLD_ID",
                                         {{"OLD_ID", antigo}});
        }
        // Tells the dataset that the row has been written here, so it does not try a write of its
        // own.
        action = uaApplied;
    };
    MainTable->AfterInsert = [this](TDataSet* d) { MainTableAfterInsert(d); };
    MainTable->BeforeDelete = [this](TDataSet* d) { MainTableBeforeDelete(d); };
    MainTable->BeforePost = [this](TDataSet* d) { MainTableBeforePost(d); };

    Q_Parametros = novaQuery(this, "Q_Parametros",
                             "SELECT FILTRA_ORDEM_FECHADA, APROVACAO_ORDEM_COMPRA, BLOQ_NEGOCIACAO_OC_APROVADA, "
                             "IMPRIME_DESPESAS_ACESSORIAS_OC, NVL(ATIVA_ALCADA_COMPRA,0) ATIVA_ALCADA_COMPRA "
                             "FROM KARVO_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA");
    Q_Parametro_Compra = novaQuery(
        this, "Q_Parametro_Compra",
        "SELECT CODIGO_EMPRESA, CATEGORIA_ENTRADA_CT, DECODE(UNIDADE_COMPRA, 'A', '@', UNIDADE_COMPRA) UNIDADE_COMPRA, "
        "VISUALIZA_COMPRA_TRANSFERENCIA, UTILIZA_LIBERACAO_PRECO, PROGRAMA_BONUS, VALIDA_CADAST_AMBIENTAL_RURAL, "
        "INFORMAR_COMPRADOR_OC, CONTROLE_DESCONTO, CONTA_BANCARIA_FAVORECIDO, UTILIZA_FECHAMENTO_PREVISAO, "
        "UTILIZA_INTEGRACAO_NICEPLANET, NICEPLANET_CODIGO_UNIDADE, VISUALIZA_NEGOCIACAO_PESO_VIVO, VALIDAR_COTA_OC, "
        "VALIDAR_COTA_METODO, COTA_ABATE_DATA_DIGITACAO, APROVACAO_PRECO_ACIMA_WF, SEGMENTAR_ACERTO_VIVO_DESTINO, "
        "ACEITE_NEGOCIACAO_FUTURA, NEGOCIACAO_PESO_VIVO_LOTE, NVL(INFORMAR_GUIA_RECOLHIMENTO,0) INFORMAR_GUIA_RECOLHIMENTO, "
        "OBRIGAT_NUMERO_MONITORAMENTO, INFORMAR_PRECO_TABELA_OC, NVL(UTILIZA_CONTRATO_MP,0) UTILIZA_CONTRATO_MP "
        "FROM KARVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO WHERE CODIGO_EMPRESA = :EMPRESA");
    // The bound name has its wild cards escaped: a user matches only their own row.
    Q_Permissao = novaQuery(this, "Q_Permissao",
                            "SELECT TRIM(USUARIO) USUARIO FROM KARVO_PEC.PERMISSAO_APROVACAO "
                            "WHERE CODIGO_EMPRESA = :EMPRESA AND TRIM(USUARIO) LIKE :USUARIO ESCAPE '\\'");
    // The DECODE sorts the company returned by GET_EMPRESA first. Right after Open the current row
    // is therefore that company, if it is in the list, and new orders take their company and
    // production line from the current row.
    Q_Empresa = novaQuery(
        this, "Q_Empresa",
        "SELECT L.ID_LINHA_PRODUCAO, L.CODIGO_EMPRESA, L.DESCRICAO, E.PESAGEM_ITEM_RECEBIMENTO, "
        "E.UTILIZA_INTEG_API_VALDRANE FROM KARVO_PCP.LINHA_PRODUCAO L "
        "JOIN KARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = L.CODIGO_EMPRESA "
        "WHERE E.ATIVA = 1 AND L.TIPO_PROCESSO = 'M' AND KARVO.PERMISSAO_EMPRESA(L.CODIGO_EMPRESA) = 1 "
        "ORDER BY DECODE(L.CODIGO_EMPRESA, KARVO.PKG_KARVO.GET_EMPRESA, 0, 1), L.DESCRICAO");
    DS_Linha = new TDataSource(this);
    DS_Linha->setObjectName("DS_Linha");
    DS_Linha->setDataSet(Q_Empresa);
    // The newest history row comes first, with the id as tie-break for equal dates. The
    // blocked-property check reads the first row only, so this order decides whether a farm counts
    // as blocked.
    Q_VerificaSituacao = novaQuery(
        this, "Q_VerificaSituacao",
        "SELECT TIPO, SITUACAO_APROVACAO, MOTIVO FROM KARVO_PEC.HISTORICO_BLOQUEIO_PROPRIEDADE "
        "WHERE ID_PROPRIEDADE_RURAL = :ID ORDER BY DATA DESC, ID_HISTORICO_BLOQUEIO DESC");

    for (TSpeedButton* b : {B_Novo, B_Altera, B_Exclui}) b->OnClick = [this](QObject* s) { B_NovoClick(s); };
    for (TMenuItem* m : {Novo1, Altera1, Exclui1}) m->OnClick = [this](QObject* s) { B_NovoClick(s); };
}

TF_OrdemCompra::~TF_OrdemCompra() {
    if (F_OrdemCompra == this) F_OrdemCompra = nullptr;
}

// Reopens the parameter queries for a company. Each is closed before its parameter changes, as an
// open query keeps the rows of the previous company. The user name is trimmed to match the TRIM in
// the SQL and escaped because it is compared with LIKE. A company without a parameter row leaves
// its query open but empty, so a reader has to test IsEmpty as well as Active.
void TF_OrdemCompra::AbreParametros(const QVariant& empresa) {
    for (TQuery* q : {Q_Parametros, Q_Parametro_Compra}) {
        q->Close();
        q->ParamByName("EMPRESA")->setValue(empresa);
        q->Open();
    }
    Q_Permissao->Close();
    Q_Permissao->ParamByName("EMPRESA")->setValue(empresa);
    Q_Permissao->ParamByName("USUARIO")->setValue(purchase::likeExato(UsuarioAtual().trimmed()));
    Q_Permissao->Open();
}

// Chooses by sender, and whatever is not one of the new or change controls deletes; a control
// wired here without a branch of its own would start a deletion. `detalhe` owns the form and
// destroys it when this returns, while the global lets the events of MainTable reach it in the
// meantime.
void TF_OrdemCompra::B_NovoClick(QObject* Sender) {
    F_OrdemCompraDetalhe = new TF_OrdemCompraDetalhe(nullptr);
    std::unique_ptr<TF_OrdemCompraDetalhe> detalhe(F_OrdemCompraDetalhe);
    if (Sender == B_Novo || Sender == Novo1)
        detalhe->NovoRegistro(MainTable);
    else if (Sender == B_Altera || Sender == Altera1)
        detalhe->AlteraRegistro(MainTable);
    else
        detalhe->ExcluiRegistro(MainTable, true, mrNone);
}

// The formats are set after each open, following the base handler. FindField gives null for a
// column the query does not have, so a missing field is skipped instead of raising an error as
// FieldByName would.
void TF_OrdemCompra::MainTableAfterOpen(TDataSet* DataSet) {
    TCF_OrdemCompra::MainTableAfterOpen(DataSet);
    for (const char* f : {"Distância Terra",
                          "Distância Asfalto",
                          "Distância Total",
                          "Valor Total",
                          "ALIQUOTA_ICMS",
                          "VALOR_ICMS",
                          "ALIQUOTA_FUNRURAL",
                          "VALOR_FUNRURAL",
                          "KM_FRETE",
                          "VALOR_TOTAL_FRETE",
                          "TOTAL_PAUTA",
                          "CABECA",
                          "VALOR_COMISSAO",
                          "RENDIMENTO_NEGOCIADO",
                          "RENDIMENTO_REAL",
                          "PREJUIZO_LUCRO_LOTE",
                          "AUMENTO_DIMINUICAO_CUSTO",
                          "VALOR_BASE_MACHO",
                          "AJUSTE_MACHO_PRAZO",
                          "PESO_APLICADO_CONTRATO"})
        if (TField* x = DataSet->FindField(QString::fromUtf8(f))) x->setDisplayFormat("##,###,##0.00");
    for (const char* f : {"PESO_ORIGEM", "QUEBRA_PESO_VIAGEM_CB", "QUEBRA_SOBRA_CB"})
        if (TField* x = DataSet->FindField(f)) x->setDisplayFormat("##,###,##0.000");
    if (TField* x = DataSet->FindField("PERCENTUAL_ACRESCIMO_FUNRURAL")) x->setDisplayFormat("##,###,##0.0");
}

// Fills in a new order. The number is taken from the sequence right away, so an insert that is
// given up leaves a gap in the numbering. The same value goes to Número Ordem Compra and to the
// key, and only the key is written by the insert statement.
void TF_OrdemCompra::MainTableAfterInsert(TDataSet* d) {
    const double id = ProximaSequencia("KARVO_PEC.SQ_ORDEM_COMPRA_GADO");
    d->FieldByName("Número Ordem Compra")->setValue(id);
    d->FieldByName("ID_ORDEM_COMPRA_GADO")->setValue(id);
    if (Q_Empresa->Active() && !Q_Empresa->IsEmpty()) {
        d->FieldByName("Empresa")->setValue(Q_Empresa->FieldByName("CODIGO_EMPRESA")->Value());
        d->FieldByName("ID_LINHA_PRODUCAO")->setValue(Q_Empresa->FieldByName("ID_LINHA_PRODUCAO")->Value());
    }
    d->FieldByName("Situação")->setValue("PE");
    const QDate hoje = DataHoraServidor().date();
    for (const char* f : {"Data", "DATA_EMISSAO", "Data Embarque", "Data Abate"})
        d->FieldByName(QString::fromUtf8(f))->setValue(QDateTime(hoje, QTime(0, 0)));
    d->FieldByName("Comprador")->setValue(UsuarioAtual());
    for (const char* f : {"Peso Morto", "Pesar Balança", "Código Moeda", "VALOR_ICMS"})
        d->FieldByName(QString::fromUtf8(f))->setValue(1);
    for (const char* f :
         {"Funrural", "ALIQUOTA_FUNRURAL", "ALIQUOTA_ICMS", "REDUCAO_ICMS", "VALOR_FUNRURAL", "Valor Total", "KM_FRETE",
          "VALOR_TOTAL_FRETE", "TOTAL_PAUTA", "CABECA", "COMPRA_TRANSFERENCIA", "PARTICIPA_PROGRAMA_BONUS",
          "DESCONSIDERA_DESPESA_ACESSORIA", "RASTREADO", "PRIORIDADE_SOLICITACAO", "NEGOCIACAO_MERCADO_FUTURO",
          "IMPRIMIR_ETIQUETA_COURO", "VALOR_BASE_MACHO"})
        d->FieldByName(QString::fromUtf8(f))->setValue(0);
    d->FieldByName("Tipo Frete")->setValue("C");
    d->FieldByName("TIPO_ABATE")->setValue("P");
    if (F_OrdemCompraDetalhe) F_OrdemCompraDetalhe->v_id_modifica_oc = 0;
}

// These deletes reach the database at once, while the order's own row waits in the cached updates
// for ApplyUpdates. For both to be undone together, a transaction has to be open before Delete is
// called on MainTable.
void TF_OrdemCompra::MainTableBeforeDelete(TDataSet* d) {
    const QVariant id = d->FieldByName("ID_ORDEM_COMPRA_GADO")->Value();
    hostdb::Session& s = MainTable->session();
    for (const char* t : {"KARVO_PEC.MODIFICA_OC_ITEM", "KARVO_PEC.MODIFICA_OC_PRAZO", "KARVO_PEC.MODIFICA_OC"})
        s.execute(QStringLiteral("DELETE FROM %1 WHERE ID_ORDEM_COMPRA_GADO = :ID").arg(QString::fromUtf8(t)),
                  {{"ID", id}});
}

// ---- the record

double TF_OrdemCompra::idOrdem() const { return num(campo("ID_ORDEM_COMPRA_GADO")); }
QVariant TF_OrdemCompra::campo(const char* nome) const {
    return MainTable->FieldByName(QString::fromUtf8(nome))->Value();
}
QVariant TF_OrdemCompra::antigo(const char* nome) const {
    return MainTable->FieldByName(QString::fromUtf8(nome))->OldValue();
}
// Compares as numbers, so null against 0 is no change. It suits ids and codes only: two texts such
// as PE and FE both turn into 0 and would look equal. The save checks compare dates and the order
// state directly.
bool TF_OrdemCompra::mudou(const char* nome) const { return num(campo(nome)) != num(antigo(nome)); }
bool TF_OrdemCompra::detalheAtualizando() const {
    return F_OrdemCompraDetalhe && F_OrdemCompraDetalhe->v_atualizando_situacao;
}

// ---- save checks

void TF_OrdemCompra::MainTableBeforePost(TDataSet* d) {
    // While the detail has v_atualizando_situacao set, the whole routine is skipped: the refusals
    // and also the fields it fills in, such as the planner text, the price table and the contract.
    // Otherwise the steps run within the transaction of gravaRegistro. A refusal leaves by Abort,
    // so the order of the steps decides which message the user sees first.
    if (detalheAtualizando()) return;
    const bool insere = d->State() == dsInsert;
    const bool edita = !insere;
    TF_OrdemCompraDetalhe* det = F_OrdemCompraDetalhe;
    QWidget* focoPecuarista = det ? det->DBEditPecuarista : nullptr;
    QWidget* focoPropriedade = det ? det->DBEditPropriedade : nullptr;
    QWidget* focoDestino = det ? det->DBEditDestino : nullptr;
    const QVariant empresa = campo("Empresa");
    const bool mudouPecuaristaOuPropriedade = edita && (mudou("Código Pecuarista") || mudou("ID_PROPRIEDADE_RURAL"));

    // 1. Closed schedule.
    if (mudouPecuaristaOuPropriedade && VerificaExisteEscalaAbate())
        recusa(
            QString::fromUtf8("ATENÇÃO! Operação não Permitida!. Escala de Abate já fechada para essa Ordem de Compra, "
                              "não será possivel alterar Pecuarista e Propriedade Rural."));
    // 2. State changed elsewhere.
    if (edita) {
        // Compares the state the record was loaded with against the one situacao_ordem_compra
        // returns. The old value is needed because closing writes the new state before the post:
        // with FE in the field and PE as the old value, the save goes on while PE still comes back
        // and stops when another state does. An empty old state counts as PE.
        QString antes = antigo("Situação").toString().trimmed();
        if (antes.isEmpty()) antes = "PE";
        if (antes != TF_OrdemCompraDetalhe::situacao_ordem_compra(idOrdem()))
            recusa(
                QString::fromUtf8("ATENÇÃO! Operação Cancelada, a situação desta Ordem de Compra foi atualizada por "
                                  "Outro processo!"));
    }
    // 3, 4.
    if (campo("Código Pecuarista").isNull())
        recusa(QString::fromUtf8("ATENÇÃO! É necessário informar o Pecuarista!"), focoPecuarista);
    if (campo("ID_PROPRIEDADE_RURAL").isNull())
        recusa(QString::fromUtf8("ATENÇÃO! É necessário informar a Propriedade Rural!"), focoPropriedade);
    // 5. Receiving with another supplier.
    if (edita) {
        auto q = consulta({"SELECT R.PECUARISTA_PRINCIPAL, E.CODIGO_ENTIDADE FROM KARVO_PEC.RECEBIMENTO_GADO R",
                           "  LEFT JOIN KARVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE_PROPRIETARIO",
                           " WHERE R.ID_ORDEM_COMPRA_GADO = :ID ORDER BY R.ID_RECEBIMENTO_GADO"});
        q->ParamByName("ID")->setValue(idOrdem());
        q->Open();
        if (!q->IsEmpty() && q->FieldByName("PECUARISTA_PRINCIPAL")->AsFloat() == 1 &&
            q->FieldByName("CODIGO_ENTIDADE")->AsFloat() == num(campo("Código Pecuarista"))) {
            atencao(
                QString::fromUtf8("Já existe Recebimento para essa Ordem de Compra !\r\nPara alterar o Pecuarista "
                                  "e/ou Propriedade da Ordem de Compra, desmarque primeiro o flag de Fornecedor "
                                  "diferente no Recebimento!"));
            Abort();
        }
    }
    // 6. Taxpayer registry.
    bool sefazRecusou = false;
    if ((insere || mudou("ID_PROPRIEDADE_RURAL")) && ConsultaSefazCadastro("OCORIGINACAO", empresa, 0)) {
        // The CNPJ and state of the property win over those of the entity, which serve when the
        // property has none. The left joins keep the row even when the property has no CEP or
        // city.
        auto q = consulta({"SELECT NVL(PR.CNPJ_PROPRIEDADE, E.CPF_CNPJ) CPF_CNPJ, NVL(CI.UF, E.UF) UF, E.TIPO_ENTIDADE",
                           "  FROM KARVO_VEN.ENTIDADE E",
                           "  LEFT JOIN KARVO_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = :P",
                           "  LEFT JOIN KARVO_FIN.CEP CP ON CP.CEP = PR.CEP",
                           "  LEFT JOIN KARVO_FIN.CIDADE CI ON CI.CODIGO_CIDADE = CP.CODIGO_CIDADE",
                           " WHERE E.ID_ENTIDADE = :E"});
        q->ParamByName("P")->setValue(campo("ID_PROPRIEDADE_RURAL"));
        q->ParamByName("E")->setValue(campo("ID_PECUARISTA"));
        q->Open();
        if (!q->IsEmpty() && q->FieldByName("TIPO_ENTIDADE")->AsString() == QLatin1String("J")) {
            edoc::TF_SEFAZ sefaz(MainTable->session());
            const int r = sefaz.ConsultaCNPJ(num(empresa), q->FieldByName("CPF_CNPJ")->AsString(),
                                             q->FieldByName("UF")->AsString());
            if (r == 1)
                recusa(QString::fromUtf8("ATENÇÃO! O CNPJ do Pecuarista não está ativo. Por favor, verifique e tente "
                                         "novamente."),
                       focoPecuarista);
            if (r == -1)
                recusa(
                    QString::fromUtf8("ATENÇÃO! Não foi possível verificar o status do CNPJ. Algum problema de "
                                      "conexão ocorreu. Por favor, tente novamente mais tarde."));
            // Results 1 and -1 have already left through recusa, so this is true only for some
            // other non-zero result. The save then continues, but the receivings and notes are not
            // moved.
            sefazRecusou = r != 0;
        }
    }
    // 7. Moving receivings and producer notes, inside the save's transaction.
    if (mudouPecuaristaOuPropriedade && !sefazRecusou && ValidaSeExistenciaAcerto() &&
        (ValidaNecessidadeAtualizaRecebimento() || ValidaNecessidadeAtualizaNotaFiscal())) {
        // Any answer but yes stops the whole save, not just the move of the receivings.
        if (MessageDlg(QString::fromUtf8("Será necessário atualizar o Pecuarista e/ou Propriedade em todos os "
                                         "Recebimentos e Notas Fiscais desta Ordem de Compra. Deseja continuar?"),
                       mtConfirmation, mbYes | mbNo) != mrYes)
            Abort();
        hostdb::Session& s = MainTable->session();
        // These updates are sent before the order's own, which waits for ApplyUpdates. A refusal
        // in a later step rolls the rows back to their former property and owner.
        const hostdb::Params p{
            {"P", campo("ID_PROPRIEDADE_RURAL")}, {"E", campo("ID_ENTIDADE_PROPRIETARIO")}, {"ID", idOrdem()}};
        s.execute(
            "UPDATE KARVO_PEC.RECEBIMENTO_GADO SET ID_PROPRIEDADE_RURAL = :P, ID_ENTIDADE_PROPRIETARIO = :E "
            "WHERE ID_ORDEM_COMPRA_GADO = :ID",
            p);
        s.execute(
            "UPDATE KARVO_PEC.NOTA_FISCAL_PRODUTOR SET ID_PROPRIEDADE_RURAL = :P, ID_ENTIDADE = :E "
            "WHERE ID_ORDEM_COMPRA_GADO = :ID",
            p);
    }
    // The ranch belongs to its owner.
    if (num(campo("ID_ENTIDADE_PROPRIETARIO")) != 0 && num(campo("ID_PROPRIEDADE_RURAL")) != 0 &&
        !ValidaPropriedade(num(campo("ID_PROPRIEDADE_RURAL")), num(campo("ID_ENTIDADE_PROPRIETARIO"))))
        Abort();
    // 9. Billed order: every lot in a live settlement released for billing.
    {
        // MIN makes a single unbilled lot enough to let the save go on: flags of 1, 1 and 0 give
        // 0, while 1 and 1 give 1 and refuse. The left joins give a lot without a settlement the
        // flag 0. With no lots at all the aggregate still returns one row, holding null, so the
        // order does not count as billed.
        auto q = consulta({"SELECT MIN(CASE WHEN AC.ID_ACERTO IS NOT NULL AND NVL(AC.CANCELADO, 0) <> 1",
                           "                 AND L.DATA_LIBERACAO_FAT IS NOT NULL THEN 1 ELSE 0 END) FATURADO",
                           "  FROM KARVO_PEC.LOTE_ABATE L",
                           "  LEFT JOIN KARVO_PEC.ACERTO_LOTE AL ON AL.ID_LOTE_ABATE = L.ID_LOTE_ABATE",
                           "  LEFT JOIN KARVO_PEC.ACERTO AC ON AC.ID_ACERTO = AL.ID_ACERTO",
                           " WHERE L.ID_ORDEM_COMPRA_GADO = :ID"});
        q->ParamByName("ID")->setValue(idOrdem());
        q->Open();
        if (q->FieldByName("FATURADO")->AsFloat() == 1)
            recusa(QString::fromUtf8("Operação não Permitida!\r\nOrdem de Compra Faturada!"));
    }
    // 10. Validity date.
    if (num(campo("utiliza_validade_oc")) == 1 && edita && det && det->isVisible() &&
        !campo("DATA_VALIDADE").isNull() && campo("DATA_VALIDADE").toDateTime() < campo("Data Abate").toDateTime())
        recusa(
            QString::fromUtf8("Operação não Permitida!\r\nA Data do Abate não poderá ser maior que a Data de "
                              "Validade da Ordem de Compra!"));
    // 11. Blocked property (and the receiving property).
    for (const char* prop : {"ID_PROPRIEDADE_RURAL", "ID_PROPRIEDADE_RURAL_RECEB"}) {
        if (num(campo(prop)) == 0) continue;
        Q_VerificaSituacao->Close();
        Q_VerificaSituacao->ParamByName("ID")->setValue(campo(prop));
        Q_VerificaSituacao->Open();
        // The newest history row refuses the save when its type is B and its approval state is
        // anything but A. A property with no history passes.
        if (!Q_VerificaSituacao->IsEmpty() && Q_VerificaSituacao->FieldByName("TIPO")->AsString() == "B" &&
            Q_VerificaSituacao->FieldByName("SITUACAO_APROVACAO")->AsString() != "A") {
            atencao(QString::fromUtf8("Atenção! Propriedade Rural Bloqueada!\rMotivo: ") +
                    Q_VerificaSituacao->FieldByName("MOTIVO")->AsString());
            Abort();
        }
    }
    // 12. Slaughter-date window.
    {
        // The window is counted from the database's current day and includes both ends. With a
        // limit of 30 on 15/06 it runs from 16/05 to 15/07, so 15/07 passes and 16/07 is refused.
        auto q = consulta({"SELECT TRUNC(SYSDATE) - DIAS_LIMITE_ABATE INICIO, TRUNC(SYSDATE) + DIAS_LIMITE_ABATE FIM",
                           "  FROM KARVO_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E"});
        q->ParamByName("E")->setValue(empresa);
        q->Open();
        const QVariant ini = q->IsEmpty() ? QVariant() : q->FieldByName("INICIO")->Value();
        const QVariant fim = q->IsEmpty() ? QVariant() : q->FieldByName("FIM")->Value();
        const QDate abate = campo("Data Abate").toDate();
        // A missing parameter row or an empty limit gives null bounds, and that refuses too; the
        // message then shows blank dates.
        if (ini.isNull() || fim.isNull() || abate > fim.toDate() || abate < ini.toDate()) {
            MessageDlg(QString::fromUtf8("A Data do Abate deve estar entre: ") + ini.toDate().toString("dd/MM/yyyy") +
                           " A " + fim.toDate().toString("dd/MM/yyyy"),
                       mtWarning, mbOK);
            if (det && det->DBDateAbate && det->DBDateAbate->isVisible() && det->DBDateAbate->isEnabled())
                det->DBDateAbate->setFocus();
            Abort();
        }
    }
    // 13, 14. Planner position and text.
    if (insere || campo("Data Abate") != antigo("Data Abate")) {
        // CAMPO_RESOURCE takes the number of other orders on the same slaughter day, so the first
        // order of a day gets 0 and the third gets 2. The order's own row is left out so that an
        // edit does not count it. A failed query falls back to 0 and does not stop the save.
        try {
            auto q = consulta({"SELECT /*PRG# 7184*/ COUNT(*) N FROM KARVO_PEC.ORDEM_COMPRA_GADO",
                               " WHERE TRUNC(DATA_ABATE) = TRUNC(:D) AND ID_ORDEM_COMPRA_GADO <> :ID"});
            q->ParamByName("D")->setValue(campo("Data Abate"));
            q->ParamByName("ID")->setValue(idOrdem());
            q->Open();
            d->FieldByName("CAMPO_RESOURCE")->setValue(q->FieldByName("N")->AsInteger());
        } catch (const std::exception&) {
            d->FieldByName("CAMPO_RESOURCE")->setValue(0);
        }
    }
    {
        auto nome = [](const QVariant& codigo) {
            if (num(codigo) == 0) return QString();
            return BuscaCampo("KARVO_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", {}, codigo).toString().left(20);
        };
        // The text is rebuilt on each checked save, so it follows a change of rancher, agent or
        // head count. The id goes through qlonglong because QString::number would print a double
        // such as 1234567 in exponent form.
        d->FieldByName("NUMERO_DESCRICAO_OC")
            ->setValue(QString::fromUtf8("O.C: Nº ") + QString::number(qlonglong(idOrdem())) +
                       "\r\nPec: " + nome(campo("Código Pecuarista")) + "\r\nAss: " + nome(campo("Código Assessor")) +
                       QString::fromUtf8("\r\nCabeças: ") + d->FieldByName("CABECA")->AsString());
    }
    // The rural registries the purchase parameters require.
    if (Q_Parametro_Compra->Active() && !Q_Parametro_Compra->IsEmpty()) {
        if (campo("NUMERO_CAR").toString().isEmpty() &&
            Q_Parametro_Compra->FieldByName("VALIDA_CADAST_AMBIENTAL_RURAL")->AsFloat() == 1)
            recusa(
                QString::fromUtf8("Não é possivel efetuar a compra para este pecuarista! \r\nA propriedade rural não "
                                  "possui o Cadastro Ambiental."));
        if (campo("Código Funcionário").isNull() &&
            Q_Parametro_Compra->FieldByName("INFORMAR_COMPRADOR_OC")->AsFloat() == 1)
            recusa(
                QString::fromUtf8("Não é possivel efetuar a compra para este pecuarista! \r\nA propriedade rural não "
                                  "possui o Comprador Informado."));
    }
    {
        // The company selected in the list wins over the one in the record, which serves when
        // Q_Empresa is closed or empty. Both parameter tables need a row for it. This does not
        // look at the parameter queries, so it applies even when they were never opened.
        const QVariant sel = Q_Empresa->Active() && !Q_Empresa->IsEmpty()
                                 ? Q_Empresa->FieldByName("CODIGO_EMPRESA")->Value()
                                 : empresa;
        if (BuscaCampo("KARVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO", "CODIGO_EMPRESA", "CODIGO_EMPRESA", {}, sel).isNull())
            recusa(QString::fromUtf8("Não existe parametros de Ordem de Compra de Gado configurado para a empresa ") +
                   sel.toString() + ".");
        if (BuscaCampo("KARVO_PEC.PARAMETROS", "CODIGO_EMPRESA", "CODIGO_EMPRESA", {}, sel).isNull())
            recusa(QString::fromUtf8("Não existe parametros de Compra de Gado configurado para a empresa ") +
                   sel.toString() + ".");
    }
    // A third-party stock for the rancher.
    if (!validarOCTerceiro())
        recusa(QString::fromUtf8("É Necessário Cadastrar um Almoxarifado do tipo \"Estoque de Terceiro\" para o "
                                 "Pecuarista ") +
                   campo("Código Pecuarista").toString() + " - " + campo("Pecuarista").toString(),
               focoPecuarista);
    // 19, 20. Traceability and the EU-enabled rancher need the destination.
    if ((num(campo("RASTREADO")) == 1 || num(RetornaConfiguracao("UTILIZA_RASTREABILIDADE")) == 1) &&
        campo("SIGLA").isNull() && campo("ID_DESTINO_ABATE").isNull())
        recusa(QString::fromUtf8("Atenção! O sistema está configurado para \"Utilizar Rastreabilidade\", portanto é "
                                 "obrigatório informar a procedência para todas as compras efetuadas, mesmo não sendo "
                                 "animais Rastreados!"),
               focoDestino);
    if (num(campo("HABILITADO_UE")) == 1 && campo("ID_DESTINO_ABATE").isNull())
        recusa(QString::fromUtf8("A empresa da Ordem de Compra está com o parâmetro \"Habilitado Exportação para União "
                                 "Européia\" marcado.\rÉ obrigatório informar a PROCEDÊNCIA neste caso."),
               focoDestino);
    // 21, 22. Inactive agent or rancher.
    if (num(campo("ID_ENTIDADE_ACESSOR")) != 0 && EntidadeAtiva(num(campo("ID_ENTIDADE_ACESSOR"))) != 1)
        recusa(QString::fromUtf8("Atenção! Esse Assessor Pecuário encontra-se inativado no Sistema. Verificar o "
                                 "Cadastro de Entidades! "),
               nullptr, mtError);
    if (num(campo("Código Pecuarista")) != 0 && EntidadeAtiva(num(campo("ID_ENTIDADE_PROPRIETARIO"))) != 1)
        recusa(QString::fromUtf8("Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de "
                                 "Entidades! "),
               nullptr, mtError);
    // 23. Signed documentation.
    if (!purchase::ValidaConferenciaAssinatura(d)) Abort();
    // 24. The price table in force on the slaughter (or purchase) date.
    if (Q_Parametro_Compra->Active() && !Q_Parametro_Compra->IsEmpty() &&
        Q_Parametro_Compra->FieldByName("VALIDAR_COTA_OC")->AsFloat() == 2) {
        // COTA_ABATE_DATA_DIGITACAO at 1 judges the price table by the purchase date, any other
        // value by the slaughter date. An order bought on 01/03 for slaughter on 10/04 needs a
        // table valid on 01/03 in the first case and on 10/04 in the second.
        const QVariant filtro = Q_Parametro_Compra->FieldByName("COTA_ABATE_DATA_DIGITACAO")->AsFloat() == 1
                                    ? campo("Data")
                                    : campo("Data Abate");
        const QVariant sel = Q_Empresa->Active() && !Q_Empresa->IsEmpty()
                                 ? Q_Empresa->FieldByName("CODIGO_EMPRESA")->Value()
                                 : empresa;
        // The EXISTS leaves out tables that have no items. If more than one table fits, the lowest
        // id is taken, as only the first row is read.
        auto q = consulta({"SELECT P.ID_PRECO_ORIGINACAO FROM KARVO_PEC.PRECO_ORIGINACAO P",
                           " WHERE P.CODIGO_EMPRESA = :E AND P.SITUACAO = 'A' AND NVL(P.ENCERRADA, 0) = 0",
                           "   AND TRUNC(:D) BETWEEN TRUNC(P.VIGENCIA_INICIAL) AND TRUNC(P.VIGENCIA_FINAL)",
                           "   AND EXISTS (SELECT 1 FROM KARVO_PEC.PRECO_ORIGINACAO_ITEM I",
                           "                WHERE I.ID_PRECO_ORIGINACAO = P.ID_PRECO_ORIGINACAO)",
                           " ORDER BY P.ID_PRECO_ORIGINACAO"});
        q->ParamByName("E")->setValue(sel);
        q->ParamByName("D")->setValue(filtro);
        q->Open();
        // A new order must find a table, and takes it. An edit is not refused for lack of one: it
        // fills the link only when the order has none, so a table already linked is kept even when
        // the dates change.
        if (insere) {
            if (q->IsEmpty())
                recusa(QString::fromUtf8("Atenção! Não existe tabela de Preço vigente na data ") +
                           filtro.toDate().toString("dd/MM/yyyy") + QString::fromUtf8(". Por favor verifique!"),
                       nullptr, mtError);
            d->FieldByName("ID_PRECO_ORIGINACAO")->setValue(q->FieldByName("ID_PRECO_ORIGINACAO")->Value());
        } else if (campo("ID_PRECO_ORIGINACAO").isNull() && !q->IsEmpty()) {
            d->FieldByName("ID_PRECO_ORIGINACAO")->setValue(q->FieldByName("ID_PRECO_ORIGINACAO")->Value());
        }
    }
    // 25. Receiving property.
    if (num(campo("ID_PROPRIEDADE_RURAL_RECEB")) != 0 &&
        num(campo("ID_PROPRIEDADE_RURAL_RECEB")) ==
            num(insere ? campo("ID_PROPRIEDADE_RURAL") : antigo("ID_PROPRIEDADE_RURAL")))
        recusa(QString::fromUtf8("Atenção! A Propriedade Rural do Recebimento não pode ser igual a da Negociação. Por "
                                 "favor verifique!"),
               nullptr, mtError);
    // 26. Purchase authority.
    if (Q_Parametros->Active() && Q_Parametros->FieldByName("ATIVA_ALCADA_COMPRA")->AsFloat() == 1 && det &&
        det->v_modifica && num(campo("ID_MODIFICA_OC")) > 0)
        MainTable->session().execute("BEGIN KARVO_PEC.PKG_ALCADA_COMPRA_DIARIA.REPROCESSA_SALDO_PELA_OC(:E, :ID); END;",
                                     {{"E", empresa}, {"ID", idOrdem()}});
    // 27. Raw-material contract of the property on the slaughter date.
    if (Q_Parametro_Compra->Active() && !Q_Parametro_Compra->IsEmpty()) {
        const double usa = Q_Parametro_Compra->FieldByName("UTILIZA_CONTRATO_MP")->AsFloat();
        // Values 1 and 2 are treated alike here. An edit looks the contract up again only when the
        // rancher, the property or the slaughter date has changed. If several contracts fit, the
        // lowest id is used.
        if ((usa == 1 || usa == 2) && (insere || mudou("ID_PECUARISTA") || mudou("ID_PROPRIEDADE_RURAL") ||
                                       campo("Data Abate") != antigo("Data Abate"))) {
            auto q = consulta({"SELECT C.ID_CONTRATO_MP, C.DATA_VIGENCIA_INICIAL, C.DATA_VIGENCIA_FINAL,",
                               "       C.DIAS_MEDIA_INDICADORES FROM KARVO_PEC.CONTRATO_MP C",
                               "  JOIN KARVO_PEC.CONTRATO_MP_PROPRIEDADES P ON P.ID_CONTRATO_MP = C.ID_CONTRATO_MP",
                               " WHERE C.CODIGO_EMPRESA = :E AND C.SITUACAO_APROVACAO = 'A'",
                               "   AND P.ID_PROPRIEDADE_RURAL = :P",
                               "   AND TRUNC(:D) BETWEEN C.DATA_VIGENCIA_INICIAL AND C.DATA_VIGENCIA_FINAL",
                               " ORDER BY C.ID_CONTRATO_MP"});
            q->ParamByName("E")->setValue(empresa);
            q->ParamByName("P")->setValue(campo("ID_PROPRIEDADE_RURAL"));
            q->ParamByName("D")->setValue(campo("Data Abate"));
            q->Open();
            if (!q->IsEmpty())
                for (const char* f :
                     {"ID_CONTRATO_MP", "DATA_VIGENCIA_INICIAL", "DATA_VIGENCIA_FINAL", "DIAS_MEDIA_INDICADORES"})
                    d->FieldByName(f)->setValue(q->FieldByName(f)->Value());
        }
    }
}

// ---- checks and closing steps

bool TF_OrdemCompra::VerificaExisteEscalaAbate() {
    // One lot with a closing date is enough to count the schedule as closed, even if other lots
    // are still open.
    return MainTable->session()
               .scalar(
                   "SELECT COUNT(*) FROM KARVO_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = :ID "
                   "AND DATA_FECHAMENTO IS NOT NULL",
                   {{"ID", idOrdem()}})
               .toInt() > 0;
}

bool TF_OrdemCompra::VerificaExisteAbate() {
    return MainTable->session()
               .scalar(
                   "SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM C JOIN KARVO_PEC.LOTE_ABATE L "
                   "ON L.ID_LOTE_ABATE = C.ID_LOTE_ABATE WHERE L.ID_ORDEM_COMPRA_GADO = :ID "
                   "AND C.LIBERADO_ENTRADA = 1",
                   {{"ID", idOrdem()}})
               .toInt() > 0;
}

// Shows its own warning before returning false, so the caller only has to abort. Both ids must be
// filled in, and the save check calls it only then: an empty one would find no row and be refused.
bool TF_OrdemCompra::ValidaPropriedade(double idPropriedade, double idEntidade) {
    const int n = MainTable->session()
                      .scalar(
                          "SELECT COUNT(*) FROM KARVO_PEC.PROPRIEDADE_RURAL WHERE ID_PROPRIEDADE_RURAL = :P "
                          "AND ID_ENTIDADE = :E",
                          {{"P", idPropriedade}, {"E", idEntidade}})
                      .toInt();
    if (n > 0) return true;
    MessageDlg(QString::fromUtf8("ATENÇÃO! A proriedade rural informada não pertence a este produtor."), mtWarning,
               mbOK);
    return false;
}

// Only orders of type T with a rancher need a third-party stock, so the rest pass without a query.
// The warehouse must also have a row in ENDERECO_ALMOXARIFADO to count. It returns false without a
// message, which the caller gives.
bool TF_OrdemCompra::validarOCTerceiro() {
    if (campo("TIPO_ABATE").toString() != "T" || num(campo("Código Pecuarista")) == 0) return true;
    // A database failure is an error, not a missing warehouse.
    return MainTable->session()
               .scalar(
                   "SELECT COUNT(*) FROM KARVO_MAT.V_ALMOXARIFADO V JOIN KARVO_VEN.ENTIDADE E "
                   "ON E.ID_ENTIDADE = V.ID_ENTIDADE_RELACIONADA WHERE V.TERCEIROS = 2 "
                   "AND E.CODIGO_ENTIDADE = :C AND EXISTS (SELECT 1 FROM KARVO_MAT.ENDERECO_ALMOXARIFADO A "
                   "WHERE A.CODIGO_ALMOXARIFADO = V.CODIGO_ALMOXARIFADO)",
                   {{"C", campo("Código Pecuarista")}})
               .toInt() > 0;
}

// True when some receiving still carries the property and owner the order had before the edit,
// with null read as 0 on both sides. The old values are needed because the fields already hold the
// new ones. A database error answers false.
bool TF_OrdemCompra::ValidaNecessidadeAtualizaRecebimento() {
    try {
        return MainTable->session()
                   .scalar(
                       "SELECT COUNT(*) FROM KARVO_PEC.RECEBIMENTO_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID "
                       "AND NVL(ID_PROPRIEDADE_RURAL, 0) = :P AND NVL(ID_ENTIDADE_PROPRIETARIO, 0) = :E",
                       {{"ID", idOrdem()},
                        {"P", num(antigo("ID_PROPRIEDADE_RURAL"))},
                        {"E", num(antigo("ID_ENTIDADE_PROPRIETARIO"))}})
                   .toInt() > 0;
    } catch (const std::exception&) {
        return false;
    }
}

bool TF_OrdemCompra::ValidaNecessidadeAtualizaNotaFiscal() {
    try {
        return MainTable->session()
                   .scalar(
                       "SELECT COUNT(*) FROM KARVO_MAT.NOTA_ENTRADA N JOIN KARVO_PEC.ACERTO_NOTA_FISCAL AN "
                       "ON AN.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA JOIN KARVO_PEC.ACERTO A "
                       "ON A.ID_ACERTO = AN.ID_ACERTO WHERE A.ID_ORDEM_COMPRA_GADO = :ID",
                       {{"ID", idOrdem()}})
                   .toInt() > 0;
    } catch (const std::exception&) {
        return false;
    }
}

// True means that the order has no settlement yet, the reverse of what the name suggests. The save
// check depends on this to move receivings and notes only before a settlement exists. A database
// error answers false, which leaves them where they are.
bool TF_OrdemCompra::ValidaSeExistenciaAcerto() {
    try {
        return MainTable->session()
                   .scalar("SELECT COUNT(*) FROM KARVO_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = :ID",
                           {{"ID", idOrdem()}})
                   .toInt() == 0;
    } catch (const std::exception&) {
        return false;
    }
}

// Says whether the order may still be changed, judged by the state saved in the database and not
// by the one in MainTable. An ID_MODIFICA_OC above 0 passes at once, whatever the state. After
// that CA and AC are refused, while AP and RE pass when the detail's habilitaBotaoInclui allows
// it, and RE also when `validaRecebida` is false. It warns and returns false without aborting, so
// the caller must act on the result.
bool TF_OrdemCompra::VerificaSituacao(bool validaRecebida) {
    auto q = consulta({"SELECT SITUACAO, NVL(ID_MODIFICA_OC, 0) ID_MODIFICA_OC FROM KARVO_PEC.ORDEM_COMPRA_GADO",
                       " WHERE ID_ORDEM_COMPRA_GADO = :ID"});
    q->ParamByName("ID")->setValue(idOrdem());
    q->Open();
    if (q->FieldByName("ID_MODIFICA_OC")->AsFloat() > 0) return true;
    const QString s = q->FieldByName("SITUACAO")->AsString();
    const bool inclui = F_OrdemCompraDetalhe && F_OrdemCompraDetalhe->habilitaBotaoInclui();
    QString texto;
    if (s == "AP" && !inclui)
        texto = "ATENÇÃO! Operação não permitida! Esta Ordem de Compra está Aprovada!";
    else if (s == "CA")
        texto = "ATENÇÃO! Operação não permitida! Esta Ordem de Compra está Cancelada!";
    else if (s == "AC")
        texto = "ATENÇÃO! Operação não permitida! Esta Ordem de Compra está Calculada!";
    else if (s == "RE" && validaRecebida && !inclui)
        texto = "ATENÇÃO! Operação não permitida! Esta Ordem de Compra não pode ser alterada pois já foi recebida!";
    if (texto.isEmpty()) return true;
    atencao(QString::fromUtf8(texto.toUtf8()));
    return false;
}

// Opens no transaction of its own. A caller that needs the history row and the state change to
// stand or fall together has to open one first.
void TF_OrdemCompra::InsereLog(const QString& tipo, double idOrdemCompra) {
    MainTable->session().execute(
        "INSERT INTO KARVO_PEC.HISTORICO_APROVACAO_COMPRA (ID_HISTORICO_APROVACAO_COMPRA, ID_ORDEM_COMPRA_GADO, TIPO) "
        "VALUES (KARVO_PEC.SQ_HISTORICO_APROVACAO_COMPRA.NEXTVAL, :ID, :TIPO)",
        {{"ID", idOrdemCompra}, {"TIPO", tipo}});
}

// The procedure works on rows in the database, so edits still held in the cached updates of
// MainTable do not reach it.
void TF_OrdemCompra::AtualizaPrecosNegociacao() {
    MainTable->session().execute("BEGIN KARVO_PEC.PKG_PRECO_ORIGINACAO.CARREGAR_PRECOS_NEGOCIACAO(:ID); END;",
                                 {{"ID", idOrdem()}});
}

// One transport plan with a closing date is enough to block the reopening; plans still open do not
// stand in the way.
bool TF_OrdemCompra::ValidaPlanejamentos() {
    const int n = MainTable->session()
                      .scalar(
                          "SELECT COUNT(*) FROM KARVO_PEC.TRANSPORTE_ANIMAL WHERE ID_ORDEM_COMPRA_GADO = :ID "
                          "AND DATA_ENCERRAMENTO IS NOT NULL",
                          {{"ID", idOrdem()}})
                      .toInt();
    if (n == 0) return true;
    MessageDlg(QString::fromUtf8("ATENÇÃO: Não será possível reabrir esta ordem de compra, pois há planejamento de "
                                 "transporte finalizado para a mesma.\rPara realizar essa operação será necessário "
                                 "desfazer a finalização do(s) planejamento(s) de transporte desta ordem de compra!"),
               mtWarning, mbOK);
    return false;
}

// Checks that the payment terms allow the order to be closed, and leaves by recusa when they do
// not, so a normal return means approval. First the percentages must reach 100; then, only with
// ATIVA_ALCADA_COMPRA at 1, each installment must fit the cash available to it.
void TF_OrdemCompra::validaFormaPagamento(double idOrdemCompra) {
    hostdb::Session& s = MainTable->session();
    const double soma = num(
        s.scalar("SELECT NVL(SUM(PORCENTAGEM), 0) FROM KARVO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA "
                 "WHERE ID_ORDEM_COMPRA_GADO = :ID",
                 {{"ID", idOrdemCompra}}));
    // The sum is held as a double, so the tiny tolerance keeps a true 100 from failing by
    // rounding. Three terms of 33.33 add up to 99.99 and are refused; an order with no terms sums
    // to 0 and is refused too.
    if (soma < 100 - 1e-9)
        recusa(QString::fromUtf8("Somente é permitido fazer o fechamento da ordem de compra caso o percentual de "
                                 "pagamento seja igual a 100%! \rPercentual informado na Ordem de Compra: ") +
                   QString::number(soma) + "%!",
               nullptr, mtError);
    if (!Q_Parametros->Active() || Q_Parametros->FieldByName("ATIVA_ALCADA_COMPRA")->AsFloat() != 1) return;
    auto q = consulta({"SELECT DATA, NVL(VALOR_PARCELA, 0) VALOR_PARCELA, NVL(CAIXA_DISPONIVEL, 0) CAIXA_DISPONIVEL",
                       "  FROM KARVO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA WHERE ID_ORDEM_COMPRA_GADO = :ID ORDER BY DATA"});
    q->ParamByName("ID")->setValue(idOrdemCompra);
    q->Open();
    const QVariant empresa = Q_Empresa->Active() && !Q_Empresa->IsEmpty()
                                 ? Q_Empresa->FieldByName("CODIGO_EMPRESA")->Value()
                                 : campo("Empresa");
    for (q->First(); !q->Eof(); q->Next()) {
        // The installment is judged by its own CAIXA_DISPONIVEL, nulls counting as 0, and an equal
        // value passes: 5000 against 5000 goes on, 5000.01 is refused. The first one over the
        // limit, in date order, ends the loop through recusa.
        if (q->FieldByName("VALOR_PARCELA")->AsFloat() <= q->FieldByName("CAIXA_DISPONIVEL")->AsFloat()) continue;
        // This read serves the message only. It comes from the daily table, so the figure shown
        // may differ from the one that was compared.
        const double caixa = num(
            s.scalar("SELECT CAIXA_DISPONIVEL FROM KARVO_PEC.ALCADA_COMPRA_DIARIA "
                     "WHERE CODIGO_EMPRESA = :E AND TRUNC(DATA) = TRUNC(:D)",
                     {{"E", empresa}, {"D", q->FieldByName("DATA")->Value()}}));
        recusa(QString::fromUtf8("Não foi possível fechar a Ordem de Compra, porque o \"Valor da Parcela\" com "
                                 "vencimento ") +
                   q->FieldByName("DATA")->Value().toDate().toString("dd/MM/yyyy") +
                   QString::fromUtf8(" excedeu o \"Caixa Disponível\" para esta data na empresa ") +
                   empresa.toString() +
                   "!\rValor Parcela: " + FormatFloat(",0.00", q->FieldByName("VALOR_PARCELA")->AsFloat()) +
                   QString::fromUtf8(", Caixa Disponível: ") + FormatFloat(",0.00", caixa),
               nullptr, mtError);
    }
}

// Returns false for one combination only: APROVACAO_PRECO_ACIMA_WF at 1, VALIDAR_COTA_OC at 2 and
// APROVACAO_ORDEM_COMPRA at 0. The first two let fecharOrdemCompraGado approve an order by itself,
// and the message asks for the approval parameter to be switched on for that. Closed or empty
// purchase parameters pass.
bool TF_OrdemCompra::validarParametrizacaoAprovacaoPrecoAcimaTabela() {
    if (!Q_Parametro_Compra->Active() || Q_Parametro_Compra->IsEmpty()) return true;
    if (Q_Parametro_Compra->FieldByName("APROVACAO_PRECO_ACIMA_WF")->AsFloat() == 1 &&
        Q_Parametro_Compra->FieldByName("VALIDAR_COTA_OC")->AsFloat() == 2 && Q_Parametros->Active() &&
        Q_Parametros->FieldByName("APROVACAO_ORDEM_COMPRA")->AsFloat() == 0) {
        MessageDlg(QString::fromUtf8("Atenção! Está configurada Aprovar Automaticamente O.C. com Preços dentro da "
                                     "Tolerância. É ncessário habilitar \"Utiliza Aprovação de Ordens de Compra\" nos "
                                     "Parâmetros de Compra de Matéria-Prima"),
                   mtWarning, mbOK);
        return false;
    }
    return true;
}

// Closes the order in one of three ways. Prices above the table need a justification and end in
// FE; otherwise the order goes straight to AP when the parameters ask for it, and to FE when they
// do not. Pending edits are saved first in each case, and MainTable is left in edit state on
// success. The price test comes before the approval test, so an order that needs a justification
// is not approved here.
void TF_OrdemCompra::fecharOrdemCompraGado() {
    hostdb::Session& s = MainTable->session();
    const double id = idOrdem();
    // Adds the items in state AM to the prices above the table plus its margin; one of either is
    // enough. With a table price of 300 and a margin of 5, 305 passes and 305.01 needs a
    // justification. A null margin counts as 0.
    const bool justificar =
        s.scalar(
             "SELECT (SELECT COUNT(*) FROM KARVO_PEC.ITEM_ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID "
             "AND SITUACAO = 'AM') + (SELECT COUNT(*) FROM KARVO_PEC.PRECO_ORIGINACAO_ITEM_OC O "
             "JOIN KARVO_PEC.PRECO_ORIGINACAO_ITEM I ON I.ID_PRECO_ORIGINACAO_ITEM = O.ID_PRECO_ORIGINACAO_ITEM "
             "WHERE O.ID_ORDEM_COMPRA_GADO = :ID AND O.VALOR_NEGOCIADO > O.VALOR_TABELA + "
             "NVL(I.VALOR_MARGEM_NEGOCIACAO, 0)) FROM DUAL",
             {{"ID", id}})
            .toInt() > 0;
    // Saves only when the record is being edited or inserted, then puts it back in edit state,
    // since the post ends that state and the next setValue needs it.
    auto grava = [this] {
        if (MainTable->State() == dsEdit || MainTable->State() == dsInsert) purchase::gravaRegistro(MainTable);
        MainTable->Edit();
    };
    auto fecha = [&] {
        MainTable->FieldByName("Situação")->setValue("FE");
        // Descrição Situação has no entry in kUpdCols, so it is not saved and has to be set by
        // hand beside Situação to keep the two in step on the screen.
        MainTable->FieldByName("Descrição Situação")->setValue("Fechada");
        MainTable->FieldByName("DATA_FECHAMENTO")->setValue(QDateTime(DataHoraServidor().date(), QTime(0, 0)));
        MainTable->FieldByName("USUARIO_FECHAMENTO")->setValue(UsuarioAtual());
        grava();
    };
    grava();
    if (justificar) {
        // The earlier grava has already committed the user's edits, so a refusal here keeps them
        // and leaves the order in its former state.
        const QString texto = purchase::justificativaPreco(this);
        if (texto.trimmed().isEmpty())
            recusa(QString::fromUtf8("Atenção Informe a Justificativa da Negociação Acima da Tabela de Preços"));
        MainTable->FieldByName("JUSTIFICATIVA_ACIMA_TABELA")->setValue(texto);
        fecha();
        return;
    }
    const bool automatica = Q_Parametro_Compra->Active() && !Q_Parametro_Compra->IsEmpty() &&
                            Q_Parametro_Compra->FieldByName("VALIDAR_COTA_OC")->AsFloat() == 2 &&
                            Q_Parametro_Compra->FieldByName("APROVACAO_PRECO_ACIMA_WF")->AsFloat() == 1;
    if (!automatica) {
        fecha();
        return;
    }
    // The approval and its history row are one change.
    MainTable->FieldByName("Situação")->setValue("AP");
    MainTable->FieldByName("Descrição Situação")->setValue("Aprovada");
    TDatabase* db = MainTable->Database();
    // Opened here and not left to gravaRegistro, because the history row is inserted first and
    // would otherwise fall outside the transaction.
    db->StartTransaction();
    try {
        InsereLog("AP", id);
        purchase::gravaRegistro(MainTable);
    } catch (...) {
        // When gravaRegistro fails it has already rolled back, so the test avoids a second
        // rollback. The transaction is still open here when InsereLog raised the error.
        if (db->InTransaction()) db->Rollback();
        throw;
    }
    MainTable->Edit();
}
