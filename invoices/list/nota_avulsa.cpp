/*
 * Builds and runs the list of manual outgoing notes: a base class lays out the queries, filters
 * and grid, and its derived class adds the SQL, the events and the actions. A search reopens
 * Q_Nota_Saida, whose BeforeOpen turns the boxes, dates and company into the query's filter, and
 * each scroll then decides which buttons the row allows. Editing goes through the detail form on
 * the same dataset, and a post hands the row to the invoicing rules as a plain copy and writes
 * their changes back. Contexto carries a category's proposal up to the save and is emptied around
 * each record, while refusals from the rules end in recusa, which does not return.
 */
#include "invoices/list/nota_avulsa.h"

#include "edoc/shared/gerenciador_edoc.h"
#include "framework/forms/control_switching.h"
#include "invoices/detail/nota_avulsa_detalhe.h"
#include "shipments/notes/list/nota_faturada.h"

#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/clausula_in.h"
#include "framework/routines/temp_query.h"
#include "framework/routines/u_karvo_lookups.h"


#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QColor>
#include <QHBoxLayout>

#include <memory>
#include <stdexcept>

TF_Nota_Avulsa* F_Nota_Avulsa = nullptr;

namespace {

// A platform colour name ("clGreen") as a colour; clWindowText and unknown
// names draw in the grid's own text colour.
QColor corDaSituacao(const QString& nome) {
    // Drops the "cl" prefix in any letter case and looks up the rest as a colour name: "clGreen"
    // becomes "green" and is found, while "clWindowText" becomes "windowtext", is not found and
    // gives an invalid colour. Callers test isValid() and choose their own fallback.
    QString n = nome.trimmed();
    if (n.startsWith(QLatin1String("cl"), Qt::CaseInsensitive)) n = n.mid(2);
    const QColor c = QColor::fromString(n.toLower());
    return c.isValid() ? c : QColor();
}

// One situation box. filtro is the code compared with SITUACAO_NOTA, and codigoLegenda is the one
// sent to the database for the caption and colour. The two sets overlap with different meanings:
// "I" filters issued notes but asks for the divergent caption, so they must not be swapped.
struct Caixa {
    const char* nome;
    const char* legenda;
    bool marcada;
    const char* filtro;
    const char* codigoLegenda;
};
// In the order the filter codes enter the selection list.
const Caixa kCaixas[] = {{"CkbAbertas", "* Abertas", true, "P", "D"},
                         {"CkbDivergentes", "* Divergente", true, "D", "I"},
                         {"CkbEmEmissao", "* Em Emissão", true, "G", "E"},
                         {"CkbEmitidas", "* Emitida", false, "I", "A"},
                         {"CkbCanceladas", "* Cancelada", false, "C", "C"},
                         {"CkbDenegadas", "* Denegada", false, "R", "R"}};

}  // namespace

// Creates the components without SQL or events, which the derived constructor supplies. MainTable
// is pointed at Q_Nota_Saida here so that the inherited list code works on the notes.
TCF_Nota_Avulsa::TCF_Nota_Avulsa(QWidget* owner) : fw::ListScreen<TF_EntryGrid2>(owner) {
    setObjectName("F_Nota_Avulsa");
    setCaption(QString::fromUtf8("Nota Fiscal de Saída Manual"));
    Q_Nota_Saida = new TQuery(this);
    Q_Nota_Saida->setObjectName("Q_Nota_Saida");
    Q_Nota_Saida->setDatabaseName("Data_Base");
    MainTable = Q_Nota_Saida;
    DS_Nota_Saida = new TDataSource(this);
    DS_Nota_Saida->setObjectName("DS_Nota_Saida");
    DS_Nota_Saida->setDataSet(Q_Nota_Saida);
    Q_Empresa = new TQuery(this);
    Q_Empresa->setObjectName("Q_Empresa");
    Q_Empresa->setDatabaseName("Data_Base");
    DS_Empresa = new TDataSource(this);
    DS_Empresa->setObjectName("DS_Empresa");
    DS_Empresa->setDataSet(Q_Empresa);

    QHBoxLayout* linha = filterLine("Panel_Filtro");
    combo_empresas = fw::FilterPanel::lookup(linha, "Label_Empresa", "Empresa", "combo_empresas", DS_Empresa,
                                             "CODIGO_EMPRESA", "RAZAO_SOCIAL", 320);
    ADTDataInicial = new TDateEdit(this);
    ADTDataInicial->setObjectName("ADTDataInicial");
    fw::FilterPanel::field(linha, "Label_Periodo", "Período", ADTDataInicial, 110);
    ADTDataFinal = new TDateEdit(this);
    ADTDataFinal->setObjectName("ADTDataFinal");
    fw::FilterPanel::field(linha, "Label_A", "a", ADTDataFinal, 110);

    QHBoxLayout* situacoes = filterLine("Panel_Situacoes");
    // Addresses of the members, so that the loop can create each box and store it in its field.
    // The order must match kCaixas, because both are read with the same index; FormShow and
    // Q_Nota_SaidaBeforeOpen repeat the order for the same reason.
    TCheckBox** caixas[] = {&CkbAbertas, &CkbDivergentes, &CkbEmEmissao, &CkbEmitidas, &CkbCanceladas, &CkbDenegadas};
    for (int i = 0; i < 6; ++i) {
        TCheckBox* c = *caixas[i] = new TCheckBox(this, QString::fromUtf8(kCaixas[i].legenda));
        c->setObjectName(kCaixas[i].nome);
        c->setChecked(kCaixas[i].marcada);
        // Inserting at count() - 1 puts each box before the line's last layout item, so the boxes
        // stay in table order and that item stays at the end.
        situacoes->insertWidget(situacoes->count() - 1, c);
    }

    B_Localiza = fw::speedButton(ToolBar1, "B_Localiza", "&Localiza", QStyle::SP_BrowserReload);
    b_eDoc = fw::speedButton(ToolBar1, "b_eDoc", "e&Doc", QStyle::SP_FileDialogDetailedView);
    Localiza1 = fw::menuItemFor(PopupMenu1, "Localiza1", "&Localiza", "Ctrl+L", B_Localiza);
    eDoc1 = fw::menuItemFor(PopupMenu1, "eDoc1", "e&Doc", "Ctrl+D", b_eDoc);
    Imprime1->setVisible(false);
    Permisses1->setVisible(false);

    const fw::GridColumn colunas[] = {{"NOTA_SAIDA", {"Nota"}, 80},
                                      {"ESPECIE", {"Espécie"}, 60},
                                      {"SERIE", {"Série"}, 50},
                                      {"DATA_EMISSAO", {"Emissão"}, 90},
                                      {"DATA_SAIDA", {"Saída"}, 90},
                                      {"CODIGO_CLIENTE", {"Cliente"}, 70},
                                      {"RAZAO_SOCIAL_CLIENTE", {"Razão Social"}, 240},
                                      {"ESTADO_CLIENTE", {"UF"}, 40},
                                      {"DESCRICAO_CATEGORIA", {"Categoria"}, 200},
                                      {"TOTAL_PRODUTOS", {"Total Produtos"}, 110},
                                      {"VALOR_TOTAL", {"Valor Total"}, 110},
                                      {"DESC_SITUACAO", {"Situação"}, 150},
                                      {"OBS_CORPO", {"Observações"}, 260}};
    makeGrid(colunas, DS_Nota_Saida);
    resize(1100, 560);
}

// Registers the list in F_Nota_Avulsa, then gives the base's queries their SQL and handlers.
// Nothing is opened here; the first values for the filters arrive in FormShow.
TF_Nota_Avulsa::TF_Nota_Avulsa(QWidget* owner) : TCF_Nota_Avulsa(owner) {
    F_Nota_Avulsa = this;
    // SITUACAO_NOTA replaces a null SITUACAO with 'D' when the note has divergence rows and with
    // 'P' when it has none. The outer SELECT is needed because a WHERE cannot use an alias of its
    // own level. INDICE is the one inner join, so a note whose CODIGO_INDICE finds no match does
    // not appear, while the other joined tables may be absent. CHAVE = 0 is the list that
    // Q_Nota_SaidaBeforeOpen fills.
    Q_Nota_Saida->SQL().setText(
        "SELECT /*PRG#4486*/ T.* FROM (\n"
        "SELECT NS.*,\n"
        "       NVL(NS.SITUACAO, CASE WHEN EXISTS (SELECT 1 FROM KARVO_MAT.NOTA_SAIDA_DIVERGENCIA D\n"
        "                                           WHERE D.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA)\n"
        "                             THEN 'D' ELSE 'P' END) SITUACAO_NOTA,\n"
        "       SUBSTR(NS.OBSERVACOES_CORPO, 1, 250) OBS_CORPO,\n"
        "       EC.NOME RAZAO_SOCIAL_CLIENTE, C.CGC CGC_CLIENTE, C.UF ESTADO_CLIENTE, C.INSCRICAO_ESTADUAL,\n"
        "       C.SUFRAMA, C.DATA_VALIDADE_SUFRAMA,\n"
        "       CP.OPERACAO, CP.DESCRICAO DESCRICAO_CATEGORIA, CP.NOTA_COMPLEMENTO, CP.NFE_PRODUTOR_RURAL,\n"
        "       TR.RAZAO_SOCIAL RAZAO_SOCIAL_TRANSPORTADORA, PR.DESCRICAO,\n"
        "       CD.CODIGO_CONDICAO_PAGAMENTO, CD.DESCRICAO DESCRICAO_CONDICAO_PAGAMENTO,\n"
        "       EB.DESCRICAO DESCRICAO_ESPECIE_COBRANCA, PE.NUMERO_PEDIDO, PE.DATA_EMISSAO EMISSAO_PEDIDO,\n"
        "       I.DESCRICAO DESCRICAO_INDICE, C.UF UF_CLIENTE_FORNECEDOR, E.UF UF_EMPRESA,\n"
        "       NVL(E.INCIDE_ISS, 0) INCIDE_ISS, E.RAMO_ATIVIDADE,\n"
        "       PDV.CODIGO_PDV, PDV.NOME NOME_PDV, NVL(NS.ID_CUPOM, 0) NOTA_PDV,\n"
        "       CA.DESCRICAO DESCRICAO_COD_ATIVIDADE, PO.DESCRICAO DESC_PORTO,\n"
        "       (SELECT COUNT(*) FROM KARVO_MAT.TRANSFERENCIA X\n"
        "         WHERE X.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA) TRANSFERENCIA,\n"
        "       RF.NOTA_SAIDA NUMERO_NOTA_REFERENCIADA, RF.ESPECIE ESPECIE_REFERENCIADA,\n"
        "       RF.SERIE SERIE_REFERENCIADA, RF.DATA_EMISSAO DATA_EMISSAO_REFERENCIADA,\n"
        "       SUBSTR(CASE WHEN NFE.SITUACAO IS NOT NULL AND NVL(NFE.EMITENTE, 0) = 0\n"
        "                   THEN KARVO_NFE.DESCRICAO_SITUACAO(NFE.SITUACAO, 'NF')\n"
        "                   ELSE KARVO_NFE.DESCRICAO_SITUACAO(NS.SITUACAO, 'NS') END, 1, 255) DESC_SITUACAO\n"
        "  FROM KARVO_MAT.NOTA_SAIDA NS\n"
        "  LEFT JOIN KARVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
        "  LEFT JOIN KARVO_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = C.ID_ENTIDADE\n"
        "  LEFT JOIN KARVO_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        "  LEFT JOIN KARVO_VEN.TRANSPORTADORA TR ON TR.SEQUENCIAL_TRANSPORTADORA = NS.SEQUENCIAL_TRANSPORTADORA\n"
        "  LEFT JOIN KARVO_VEN.V_PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = NS.ID_PROPRIEDADE_RURAL\n"
        "  LEFT JOIN KARVO_VEN.CONDICAO_PAGAMENTO CD\n"
        "         ON CD.SEQUENCIAL_CONDICAO_PAGAMENTO = NS.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
        "  LEFT JOIN KARVO_FIN.ESPECIE_COBRANCA EB ON EB.ID_ESPECIE_COBRANCA = NS.ID_ESPECIE_COBRANCA\n"
        "  LEFT JOIN KARVO_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
        "  JOIN KARVO_FIN.INDICE I ON I.CODIGO_INDICE = NS.CODIGO_INDICE\n"
        "  LEFT JOIN KARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NS.CODIGO_EMPRESA\n"
        "  LEFT JOIN KARVO_FIN.PDV PDV ON PDV.SEQUENCIAL_PDV = NS.SEQUENCIAL_PDV\n"
        "  LEFT JOIN KARVO_MAT.CODIGO_ATIVIDADE CA ON CA.CODIGO_ATIVIDADE = NS.CODIGO_ATIVIDADE_SERVICO\n"
        "  LEFT JOIN KARVO_VEN.PORTO PO ON PO.SEQUENCIAL_PORTO = NS.SEQUENCIAL_PORTO\n"
        "  LEFT JOIN KARVO_MAT.NOTA_SAIDA RF ON RF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL_REFERENCIA\n"
        "  LEFT JOIN KARVO_NFE.NOTA_FISCAL NFE ON NFE.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL\n"
        " WHERE NS.ORIGEM = 'M' AND NS.CODIGO_EMPRESA = :EMPRESA\n"
        "   AND NS.DATA_EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL) T\n"
        " WHERE T.SITUACAO_NOTA IN (SELECT CARACTER FROM KARVO.CLAUSULA_IN WHERE CHAVE = 0)\n"
        " ORDER BY T.DATA_EMISSAO DESC, T.NOTA_SAIDA DESC");
    // Offers just the companies for which PERMISSAO_EMPRESA returns 1. The label starts with the
    // code in two digits, so company 3 reads "(03) ..." and ORDER BY 2, which sorts by that label,
    // follows the code. NOME_EMPRESA keeps the plain name.
    Q_Empresa->SQL().setText(
        "SELECT /*PRG#4486*/ CODIGO_EMPRESA, '(' || TO_CHAR(CODIGO_EMPRESA, 'FM09') || ') ' || RAZAO_SOCIAL RAZAO_SOCIAL,\n"
        "       UF, CIDADE || ' - ' || UF CIDADE, RAZAO_SOCIAL NOME_EMPRESA\n"
        "  FROM KARVO_FIS.EMPRESA WHERE KARVO.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1 ORDER BY 2");
    // Display masks by field name. They are only registered here; AfterOpen applies them each time
    // the query opens.
    Formats.add("##,###,##0.00", {"TOTAL_PRODUTOS", "DESCONTO", "VALOR_TOTAL", "VALOR_IPI", "ALIQUOTA_FRETE",
                                  "DESPESAS_ACESSORIAS", "VALOR_ICMS_ST"});
    Formats.add("##,###,##0.000", {"PESO_LIQUIDO", "PESO_BRUTO", "FRETE"});
    Q_Nota_Saida->BeforeOpen = [this](TDataSet* d) { Q_Nota_SaidaBeforeOpen(d); };
    Q_Nota_Saida->AfterOpen = [this](TDataSet* d) { Formats.apply(d); };
    Q_Nota_Saida->AfterScroll = [this](TDataSet* d) { Q_Nota_SaidaAfterScroll(d); };
    B_Localiza->OnClick = [this](QObject* s) { B_LocalizaClick(s); };
    DBGrid1->OnDrawColumnCell = [this](QObject*, int row, TColumn*, TGridDrawState state, TCellStyle& style) {
        // A selected row in a focused grid is drawn in white, and returning here keeps the
        // situation's colour from replacing it. Without focus, the selected row keeps its
        // situation colour.
        if ((state & gdSelected) && DBGrid1->hasFocus()) {
            style.Foreground = Qt::white;
            return;
        }
        // RowValue reads the row being painted, which need not be the dataset's current record.
        // Its colour comes from the palette of the matching box, so grid and boxes agree once
        // FormShow has coloured the boxes.
        const QString s = DBGrid1->RowValue(row, QStringLiteral("SITUACAO_NOTA")).toString();
        TCheckBox* caixa = caixaDaSituacao(s);
        const QColor cor = caixa->palette().color(QPalette::WindowText);
        if (cor.isValid()) style.Foreground = cor;
    };
    DBGrid1->setOptions(DBGrid1->Options() | dgMultiSelect);

    // The row's writes, in the order of the columns the rules keep.
    Q_Nota_Saida->setCachedUpdates(true);
    Upd_Nota_Saida = new TUpdateSQL(this);
    Upd_Nota_Saida->setObjectName("Upd_Nota_Saida");
    {
        // One pass over the rules' column list builds the INSERT's columns and values and the
        // UPDATE's assignments, so a column added to that list reaches both statements. Each name
        // must also be a field of the query, since it serves as the parameter name.
        QStringList colunas, valores, atribuicoes;
        for (const QString& c : invoices::ColunasNotaSaida()) {
            // These two columns store zero in place of null: VALOR_IPI yields "VALOR_IPI =
            // NVL(:VALOR_IPI, 0)", where an ordinary column yields "SERIE = :SERIE".
            const QString v = c == u"PRORROGACAO_VENCIMENTO" || c == u"VALOR_IPI"
                                  ? QStringLiteral("NVL(:%1, 0)").arg(c)
                                  : QLatin1Char(':') + c;
            colunas << c;
            valores << v;
            // The key is inserted but left out of the UPDATE; the row is found by the key's old
            // value in the WHERE clause.
            if (c != u"SEQUENCIAL_NOTA_SAIDA") atribuicoes << c + QStringLiteral(" = ") + v;
        }
        Upd_Nota_Saida->InsertSQL().setText(QStringLiteral("INSERT /*PRG#4486*/ INTO KARVO_MAT.NOTA_SAIDA (%1)\nVALUES (%2)")
                                                .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))));
        Upd_Nota_Saida->ModifySQL().setText(
            QStringLiteral("UPDATE /*PRG#4486*/ KARVO_MAT.NOTA_SAIDA SET %1\nWHERE SEQUENCIAL_NOTA_SAIDA = :OLD_SEQUENCIAL_NOTA_SAIDA")
                .arg(atribuicoes.join(QStringLiteral(", "))));
        Upd_Nota_Saida->DeleteSQL().setText(
            "DELETE /*PRG#4486*/ FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :OLD_SEQUENCIAL_NOTA_SAIDA");
    }
    Q_Nota_Saida->setUpdateObject(Upd_Nota_Saida);
    Q_Nota_Saida->AfterInsert = [this](TDataSet* d) { Q_Nota_SaidaAfterInsert(d); };
    Q_Nota_Saida->BeforePost = [this](TDataSet* d) { Q_Nota_SaidaBeforePost(d); };
    Q_Nota_Saida->AfterPost = [this](TDataSet* d) { Q_Nota_SaidaAfterPost(d); };
    // A failed write is thrown on as a runtime_error, so the caller of the update sees it. Only
    // the message text survives, not the type of the original exception.
    Q_Nota_Saida->OnUpdateError = [](TDataSet*, const std::exception& e, TUpdateKind, TUpdateAction&) {
        throw std::runtime_error(e.what());
    };
    b_eDoc->OnClick = [this](QObject* s) { b_eDocClick(s); };
    B_Exclui->OnClick = [this](QObject* s) { B_ExcluiClick(s); };
    B_Altera->OnClick = [this](QObject* s) { B_AlteraClick(s); };
}

void TF_Nota_Avulsa::FormCreate(QObject* Sender) {
    TCF_Nota_Avulsa::FormCreate(Sender);
    // The guard keeps a detail that is already there. Both this form and the shipment-notes list
    // below are created with this list as owner.
    if (!Detalhe) Detalhe = TForm::Create<TF_Nota_Avulsa_Detalhe>(this);
    // The shipment-notes list, never shown: its print fields serve the notes' prints.
    TForm::Create<TF_Nota_Faturada>(this);
}

void TF_Nota_Avulsa::FormDestroy(QObject* Sender) {
    TCF_Nota_Avulsa::FormDestroy(Sender);
    if (Detalhe) {
        Detalhe->Free();
        Detalhe = nullptr;
    }
    // F_Nota_Faturada is a global that may point to a list opened elsewhere, so it is freed only
    // when this form owns it.
    if (F_Nota_Faturada && F_Nota_Faturada->Owner() == this) F_Nota_Faturada->Free();
}

TF_Nota_Avulsa::~TF_Nota_Avulsa() {
    // Clears the global only if it still points here; a list created later has already put itself
    // there and must stay reachable.
    if (F_Nota_Avulsa == this) F_Nota_Avulsa = nullptr;
}

bool DetalheNotaFaturadaExiste() { return F_Nota_Faturada != nullptr; }

// Maps SITUACAO_NOTA, not the legend code, to its box. It never returns null for want of a match:
// 'C', an empty text and any unknown code all give the cancelled box, which lets the grid's
// drawing use the result untested.
TCheckBox* TF_Nota_Avulsa::caixaDaSituacao(const QString& s) const {
    if (s == u"I") return CkbEmitidas;
    if (s == u"P") return CkbAbertas;
    if (s == u"D") return CkbDivergentes;
    if (s == u"G") return CkbEmEmissao;
    if (s == u"R") return CkbDenegadas;
    return CkbCanceladas;
}

// Takes captions and colours from the database, then loads the company's parameters and sets the
// default filters. The base's FormShow runs last, so that an open started from there finds the
// company and dates in place.
void TF_Nota_Avulsa::FormShow(QObject* Sender) {
    TCheckBox* caixas[] = {CkbAbertas, CkbDivergentes, CkbEmEmissao, CkbEmitidas, CkbCanceladas, CkbDenegadas};
    for (int i = 0; i < 6; ++i) {
        auto sp = Q_Nota_Saida->session().prepare(
            "BEGIN KARVO_NFE.DESCRICAO_SITUACAO_TELAS(:SITUACAO, :COR_LABEL); END;");
        // SITUACAO goes in as the legend code and comes back as the caption: the issued box sends
        // "A", not its filter code "I". COR_LABEL is bound null because it serves only as output.
        sp->bind("SITUACAO", QString::fromLatin1(kCaixas[i].codigoLegenda));
        sp->bind("COR_LABEL", QVariant());
        sp->execute();
        caixas[i]->setCaption(sp->outValue("SITUACAO").toString());
        QPalette p = caixas[i]->palette();
        const QColor cor = corDaSituacao(sp->outValue("COR_LABEL").toString());
        // A colour name that corDaSituacao cannot resolve falls back to the form's own text
        // colour, so the box's palette always ends with a usable entry for the grid to copy.
        p.setColor(QPalette::WindowText, cor.isValid() ? cor : palette().color(QPalette::WindowText));
        caixas[i]->setPalette(p);
    }
    auto parametros = routines::consulta({"SELECT /*PRG#4486*/ UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE",
                                          "  FROM KARVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"});
    parametros->ParamByName("EMPRESA")->setValue(EmpresaAtual());
    parametros->Open();
    // With no parameter row for the company, both members keep the values they had, which are 0 on
    // a first show.
    if (!parametros->Eof()) {
        utiliza_nfe = parametros->Fields(0)->AsInteger();
        tipo_ambiente = parametros->Fields(1)->AsInteger();
    }
    Q_Empresa->Open();
    combo_empresas->setKeyValue(EmpresaAtual());
    const QDate hoje = DataHoraServidor().date();
    // The default period is today and the 30 days before it: on 31 March it starts on 1 March. The
    // date comes from the server, not from the workstation's clock.
    ADTDataInicial->setDate(hoje.addDays(-30));
    ADTDataFinal->setDate(hoje);
    TCF_Nota_Avulsa::FormShow(Sender);
}

// Runs before each open and rebuilds the filter from the screen. Key 0 is emptied first, or codes
// from the previous search would still match. With the default boxes the list holds P, D and G;
// with no box checked it stays empty and the query returns no rows.
void TF_Nota_Avulsa::Q_Nota_SaidaBeforeOpen(TDataSet*) {
    LimpaClausulaIn(0);
    TCheckBox* caixas[] = {CkbAbertas, CkbDivergentes, CkbEmEmissao, CkbEmitidas, CkbCanceladas, CkbDenegadas};
    for (int i = 0; i < 6; ++i)
        if (caixas[i]->Checked()) InsereClausulaIn(0, QString::fromLatin1(kCaixas[i].filtro));
    // The company is the current record of Q_Empresa. The session's own company stands in when
    // that query is closed or has no record.
    Q_Nota_Saida->ParamByName("EMPRESA")->setValue(
        Q_Empresa->Active() && !Q_Empresa->Eof() ? Q_Empresa->FieldByName("CODIGO_EMPRESA")->Value() : QVariant(EmpresaAtual()));
    Q_Nota_Saida->ParamByName("DATA_INICIAL")->setValue(ADTDataInicial->Date());
    Q_Nota_Saida->ParamByName("DATA_FINAL")->setValue(ADTDataFinal->Date());
}

// Decides what the current row allows. A null situation permits both change and deletion; an
// issued note can be opened, but deleted only when NOTA_MANUAL is 1; cancelled and denied notes
// permit neither. B_AlteraClick later reads the button state set here.
void TF_Nota_Avulsa::Q_Nota_SaidaAfterScroll(TDataSet* d) {
    B_Altera->setEnabled(true);
    Altera1->setEnabled(true);
    const QString situacao = d->FieldByName("SITUACAO")->AsString();
    bool muda = true, exclui = true;
    if (situacao == u"I") {
        exclui = d->FieldByName("NOTA_MANUAL")->AsInteger() == 1;
    } else if (situacao == u"C" || situacao == u"R") {
        muda = exclui = false;
    }
    // Tested after the codes because an empty dataset also gives an empty SITUACAO, which would
    // otherwise pass for an open note and leave both actions enabled.
    if (d->IsEmpty()) muda = exclui = false;
    B_Altera->setEnabled(muda);
    Altera1->setEnabled(muda);
    // NO_Delete can only take the deletion away; it never grants one that the situation refused.
    exclui = exclui && !NO_Delete;
    B_Exclui->setEnabled(exclui);
    Exclui1->setEnabled(exclui);
    Incide_ISS = d->FieldByName("INCIDE_ISS")->AsFloat();
}

// Fills a new row before the user sees it. A proposal left by an earlier note is dropped first, so
// that it cannot be used for this one.
void TF_Nota_Avulsa::Q_Nota_SaidaAfterInsert(TDataSet* d) {
    Contexto.propostaNFe.reset();
    const QDate hoje = DataHoraServidor().date();
    d->FieldByName("ORIGEM")->setValue(QStringLiteral("M"));
    // The key is drawn from the sequence at insertion, so it is known before the post. A number
    // drawn for a note that is then cancelled is not reused.
    d->FieldByName("SEQUENCIAL_NOTA_SAIDA")->setValue(ProximaSequencia("KARVO_MAT.SQ_NOTA_SAIDA"));
    // Both dates are stored at midnight, which keeps a note issued on the period's last day inside
    // the query's BETWEEN.
    d->FieldByName("DATA_SAIDA")->setValue(QDateTime(hoje, QTime(0, 0)));
    d->FieldByName("DATA_EMISSAO")->setValue(QDateTime(hoje, QTime(0, 0)));
    d->FieldByName("CODIGO_EMPRESA")->setValue(
        Q_Empresa->Active() && !Q_Empresa->IsEmpty() ? Q_Empresa->FieldByName("CODIGO_EMPRESA")->Value()
                                                     : QVariant(EmpresaAtual()));
    d->FieldByName("TIPO_FRETE")->setValue(QStringLiteral("C"));
    d->FieldByName("FINALIDADE_EMISSAO")->setValue(QStringLiteral("1"));
    // SITUACAO stays null and SITUACAO_NOTA is set to 'P', the same pair the query gives for a
    // stored open note without divergences. The query's expression does not run for a row that
    // exists only in memory.
    d->FieldByName("SITUACAO")->setValue(QVariant());
    d->FieldByName("SITUACAO_NOTA")->setValue(QStringLiteral("P"));
    // The totals start at zero rather than null. NOTA_PDV and NFE_PRODUTOR_RURAL come from the
    // query's expressions and joins, so a new row has no value for them until they are set here.
    for (const char* c : {"TOTAL_PRODUTOS", "VALOR_TOTAL", "PESO_LIQUIDO", "PESO_BRUTO", "NOTA_MANUAL", "ALIQUOTA_FRETE",
                          "NOTA_PDV", "NFE_PRODUTOR_RURAL"})
        d->FieldByName(c)->setValue(0);
    d->FieldByName("CODIGO_INDICE")->setValue(RetornaConfiguracao("MOEDA_NACIONAL"));
}

// Copies each field into a structure keyed by upper-case name, so the rules work without touching
// the dataset. Nothing they change reaches the row until a caller writes it back.
invoices::NotaLinha TF_Nota_Avulsa::linha() const {
    invoices::NotaLinha n;
    // A row counts as an insertion while it is being typed and also after its post, for as long as
    // the cached update is still pending. Old values are collected only for rows that are not
    // insertions.
    n.insercao = Q_Nota_Saida->State() == dsInsert || Q_Nota_Saida->UpdateStatus() == usInserted;
    for (int i = 0; i < Q_Nota_Saida->FieldCount(); ++i) {
        TField* f = Q_Nota_Saida->Fields(i);
        n.valores.insert(f->FieldName().toUpper(), f->Value());
        if (!n.insercao) n.antigos.insert(f->FieldName().toUpper(), f->OldValue());
    }
    return n;
}

// Writes back only what differs, so fields the rules left alone are not assigned again. Names
// without a field in the query are skipped, which lets the rules keep extra values in the
// structure.
void TF_Nota_Avulsa::devolve(const invoices::NotaLinha& n) {
    for (auto it = n.valores.cbegin(); it != n.valores.cend(); ++it) {
        TField* f = Q_Nota_Saida->FindField(it.key());
        if (!f) continue;
        const QVariant atual = f->Value();
        // Null is compared before the text because both a null and an empty value read as "". A
        // null that became 0 is written; a number 10 against the text "10" is not.
        if (atual.isNull() != it.value().isNull() || (!atual.isNull() && atual.toString() != it.value().toString()))
            f->setValue(it.value());
    }
}

// Turns a refusal into what the user sees and always leaves by an exception, so code after a catch
// that calls it runs only when the rules accepted the note.
void TF_Nota_Avulsa::recusa(const invoices::RecusaNota& r) {
    using Tipo = invoices::RecusaNota::Tipo;
    // The page changes before the focus is tried, since a control on a hidden page is not visible
    // and foca would pass over it.
    if (Detalhe && r.primeiraPagina) Detalhe->PageControl1->setActivePage(Detalhe->TabSheet1);
    auto foca = [&] {
        if (!Detalhe || r.campo.isEmpty()) return;
        if (auto* w = Detalhe->findChild<QWidget*>(r.campo); w && w->isVisible() && w->isEnabled()) w->setFocus();
    };
    // This kind shows no dialog here; its message travels in the exception, and the focus must be
    // set before the throw.
    if (r.tipo == Tipo::Excecao) {
        foca();
        throw std::runtime_error(r.mensagem.toStdString());
    }
    // A refusal with a title is shown in a message box under that title. Without one it goes to
    // the standard dialog, unless it is the silent kind, which only moves the focus and aborts.
    if (!r.titulo.isEmpty()) {
        Application.MessageBox(r.mensagem, r.titulo,
                               (r.tipo == Tipo::Aviso ? MB_ICONWARNING : MB_ICONERROR) | MB_OK);
    } else if (r.tipo != Tipo::Silenciosa) {
        MessageDlg(r.mensagem,
                   r.tipo == Tipo::Informacao ? mtInformation : r.tipo == Tipo::Aviso ? mtWarning : mtError, mbOK);
    }
    foca();
    Abort();
}

// Last check before the row is stored: the rules receive a copy of the row and a context gathered
// from the detail form and this list. A refusal aborts the post, leaving the row as typed, because
// devolve comes after the rules.
void TF_Nota_Avulsa::Q_Nota_SaidaBeforePost(TDataSet*) {
    invoices::NotaLinha n = linha();
    invoices::ContextoNota c = Detalhe ? Detalhe->contextoTela() : invoices::ContextoNota{};
    c.empresaEscolhida = Q_Empresa->Active() && !Q_Empresa->IsEmpty() ? Q_Empresa->FieldByName("CODIGO_EMPRESA")->Value()
                                                                       : QVariant(EmpresaAtual());
    c.utilizaNfe = utiliza_nfe;
    c.tipoAmbiente = tipo_ambiente;
    // The context is a new object taken from the detail's screen, so the proposal kept in this
    // list's Contexto has to be copied in for the rules to see it.
    c.propostaNFe = Contexto.propostaNFe;
    try {
        invoices::RegrasGravacao(Q_Nota_Saida->session(), n, c);
    } catch (const invoices::RecusaNota& r) {
        recusa(r);
    }
    // A note printed by hand is stored issued.
    if (n.v("NOTA_MANUAL").toDouble() == 1) {
        // Set after the rules and before devolve, so it overrides the situation they left and is
        // stored by this same post. The computed SITUACAO_NOTA is set too, for the row's colour to
        // match before the next search.
        n.set("SITUACAO", QStringLiteral("I"));
        n.set("SITUACAO_NOTA", QStringLiteral("I"));
    }
    devolve(n);
}

// A proposal serves one save. It is dropped only after a successful post, so a refused save can be
// tried again with the same one.
void TF_Nota_Avulsa::Q_Nota_SaidaAfterPost(TDataSet*) { Contexto.propostaNFe.reset(); }

// Runs the category rules with the shared Contexto rather than a temporary one, since a proposal
// must last until Q_Nota_SaidaBeforePost. On a refusal, recusa leaves before any field is written.
void TF_Nota_Avulsa::ValidarCategoria_ComValidacao() {
    invoices::NotaLinha n = linha();
    Contexto.empresaEscolhida = Q_Empresa->Active() && !Q_Empresa->IsEmpty()
                                    ? Q_Empresa->FieldByName("CODIGO_EMPRESA")->Value()
                                    : QVariant(EmpresaAtual());
    Contexto.utilizaNfe = utiliza_nfe;
    Contexto.tipoAmbiente = tipo_ambiente;
    if (Detalhe) {
        const invoices::ContextoNota t = Detalhe->contextoTela();
        Contexto.notaServicoEletronica = t.notaServicoEletronica;
        Contexto.nfeProdutorRural = t.nfeProdutorRural;
    }
    try {
        invoices::ValidarCategoria_ComValidacao(Q_Nota_Saida->session(), n, Contexto);
    } catch (const invoices::RecusaNota& r) {
        recusa(r);
    }
    // Only these three fields go back to the row; any other change the rules made to the copy is
    // dropped here.
    for (const char* c : {"ESPECIE", "SERIE", "NOTA_SAIDA"}) Q_Nota_Saida->FieldByName(c)->setValue(n.v(c));
}

// The variant without validation discards an earlier proposal before it calls the rules, so a
// number proposed for the previous category cannot reach the save.
void TF_Nota_Avulsa::ValidarCategoria_SemValidacao() {
    invoices::NotaLinha n = linha();
    Contexto.empresaEscolhida = Q_Empresa->Active() && !Q_Empresa->IsEmpty()
                                    ? Q_Empresa->FieldByName("CODIGO_EMPRESA")->Value()
                                    : QVariant(EmpresaAtual());
    Contexto.propostaNFe.reset();
    invoices::ValidarCategoria_SemValidacao(Q_Nota_Saida->session(), n, Contexto);
    for (const char* c : {"ESPECIE", "SERIE", "NOTA_SAIDA"}) Q_Nota_Saida->FieldByName(c)->setValue(n.v(c));
}

// The detail's save and new, and its sub-grids' items, which their dialogs
// enable when they come.
void TF_Nota_Avulsa::popupsDoDetalhe(bool habilita, bool grava) {
    Detalhe->Novo1->setEnabled(habilita);
    Detalhe->Grava1->setEnabled(grava);
}

void TF_Nota_Avulsa::B_NovoClick(QObject*) {
    // Enables the detail again first, because viewing an issued note or editing a transfer leaves
    // its new and save items restricted.
    HabilitaControles(Detalhe, true);
    popupsDoDetalhe(true, true);
    Contexto.propostaNFe.reset();
    Detalhe->NovoRegistro(Q_Nota_Saida);
}

// Opens the detail in one of three ways: view only for an issued note, restricted for a note with
// transfers, and fully enabled for the rest.
void TF_Nota_Avulsa::B_AlteraClick(QObject* Sender) {
    TF_EntryGrid2::B_AlteraClick(Sender);
    if (!Q_Nota_Saida->Active() || Q_Nota_Saida->IsEmpty()) return;
    Contexto.propostaNFe.reset();
    const QString situacao = Q_Nota_Saida->FieldByName("SITUACAO")->AsString();
    if (situacao == u"I") {
        // Everything is disabled and then only the exit button enabled again, so the issued note
        // can be read and closed. The form is shown directly, without starting an edit, and its
        // controls are enabled afterwards for the next note.
        HabilitaControles(Detalhe, false);
        Detalhe->B_Sair->setEnabled(true);
        popupsDoDetalhe(false, false);
        Detalhe->MainTable = Q_Nota_Saida;
        Detalhe->ShowModal();
        HabilitaControles(Detalhe, true);
        return;
    }
    const bool transferencia = Q_Nota_Saida->FieldByName("TRANSFERENCIA")->AsInteger() >= 1;
    Detalhe->MainTable = Q_Nota_Saida;
    if (transferencia) {
        Detalhe->restringeATransferencia();
        // A note with transfers can be saved, but no new note can be started from its detail.
        popupsDoDetalhe(false, true);
    } else {
        HabilitaControles(Detalhe, true);
        popupsDoDetalhe(true, true);
    }
    Detalhe->somenteTransferencia = transferencia;
    // Clears the flag when the function is left by any route, including an exception or an abort
    // from the modal form. Without it the next note would open as a transfer.
    struct Volta {
        TF_Nota_Avulsa_Detalhe* d;
        ~Volta() { d->somenteTransferencia = false; }
    } volta{Detalhe};
    // The button's state, set by Q_Nota_SaidaAfterScroll, chooses between editing and consulting,
    // so a cancelled or denied note that reaches this point is only consulted.
    if (B_Altera->isEnabled()) Detalhe->AlteraRegistro(Q_Nota_Saida);
    else Detalhe->ConsultaRegistro(Q_Nota_Saida);
    HabilitaControles(Detalhe, true);
}

void TF_Nota_Avulsa::B_ExcluiClick(QObject* Sender) {
    TF_EntryGrid2::B_ExcluiClick(Sender);
    if (!Q_Nota_Saida->Active() || Q_Nota_Saida->IsEmpty()) return;
    const QVariant nota = Q_Nota_Saida->FieldByName("SEQUENCIAL_NOTA_SAIDA")->Value();
    hostdb::Session& s = Q_Nota_Saida->session();
    try {
        // The rules are asked before the user is, so a note that cannot be deleted ends in their
        // refusal and not in a pointless confirmation.
        invoices::VerificaExclusaoNota(s, nota);
    } catch (const invoices::RecusaNota& r) {
        recusa(r);
    }
    if (MessageDlg("Deseja excluir registro?", mtConfirmation, mbYesNo) != mrYes) return;
    // The deletion runs through the session and not through the dataset, so the list still holds
    // the row until the search below reads it again.
    invoices::ExcluiNotaAvulsa(s, nota);
    B_LocalizaClick(Sender);
}

void TF_Nota_Avulsa::b_eDocClick(QObject*) {
    if (!Q_Nota_Saida->Active() || Q_Nota_Saida->IsEmpty() || Q_Nota_Saida->FieldByName("ID_NOTA_FISCAL")->IsNull()) {
        MessageDlg(QString::fromUtf8("Nenhum Documento Selecionado ou Documento Não Possui Uma NFe Correspondente!"),
                   mtInformation, mbOK);
        return;
    }
    // The detail must be on this list's dataset before it is asked about the current note, since
    // it may not have been opened yet.
    Detalhe->MainTable = Q_Nota_Saida;
    if (Detalhe->NFeTrasmitidaForaSistema()) {
        MessageDlg(QString::fromUtf8("ATENÇÃO: Essa Nota Fiscal pertence a uma categoria que não transmite pelo "
                                     "Emissor Valdrane (eDoc)."),
                   mtInformation, mbOK);
        return;
    }
    std::unique_ptr<IImplementsEdoc> console = edoc::obterGerenciadorEdoc(Q_Empresa->FieldByName("CODIGO_EMPRESA")->Value());
    if (!console) return;
    if (Q_Nota_Saida->FieldByName("ESPECIE")->AsString() == u"NFe") {
        console->gerenciarNFe(Q_Nota_Saida->FieldByName("ID_NOTA_FISCAL")->AsInteger());
    } else {
        // Documents other than "NFe" go as a group: the selected rows' identifiers are placed
        // under key 10, and the console receives that key. Key 0 is left alone because it holds
        // the list's own filter.
        LimpaClausulaIn(10);
        // Walking the selection moves the current record, so its place is saved here and restored
        // after the loop if the bookmark is still valid.
        const TBookmark atual = Q_Nota_Saida->GetBookmark();
        for (int i = 0; i < DBGrid1->SelectedRows.Count(); ++i) {
            Q_Nota_Saida->GotoBookmark(DBGrid1->SelectedRows.Items(i));
            InsereClausulaIn(10, int(Q_Nota_Saida->FieldByName("ID_NOTA_FISCAL")->AsInteger()));
        }
        if (Q_Nota_Saida->BookmarkValid(atual)) Q_Nota_Saida->GotoBookmark(atual);
        console->gerenciarNFSe(10);
    }
    // The console is destroyed before the list reopens; the new search then shows whatever
    // situations changed meanwhile.
    console.reset();
    B_LocalizaClick(nullptr);
}

// Closing: the current note's tax lines are generated when a Brazilian
// company's note has none.
void TF_Nota_Avulsa::FormClose(QObject* Sender, TCloseAction& Action) {
    TCF_Nota_Avulsa::FormClose(Sender, Action);
    // Nothing is generated when the base refused the closing (caNone) or when there is no current
    // note to work on.
    if (Action == caNone || !Detalhe || !Q_Nota_Saida->Active() || Q_Nota_Saida->IsEmpty()) return;
    const QVariant nota = Q_Nota_Saida->FieldByName("SEQUENCIAL_NOTA_SAIDA")->Value();
    TQuery* t = Detalhe->Q_Tributacao;
    // The query is closed before its parameter changes and opened again, so the emptiness test
    // below speaks of this note and not of the one last shown in the detail.
    t->Close();
    t->ParamByName("sequencial_nota_saida")->setValue(nota);
    t->Open();
    const QString pais = BuscaCampo("KARVO_FIS.PAIS P, KARVO_FIS.EMPRESA E", "P.CODIGO_PAIS", "E.CODIGO_EMPRESA",
                                    "P.ID_PAIS = E.ID_PAIS", Q_Nota_Saida->FieldByName("CODIGO_EMPRESA")->Value())
                             .toString()
                             .trimmed();
    // Generation needs both conditions. A note that already has tax lines is left as it is, so
    // closing the list on it again does not generate them twice.
    if (pais == u"55" && t->IsEmpty()) {
        Detalhe->Q_Gera_Tributacao->ParamByName("SEQUENCIAL_NOTA_SAIDA")->setValue(nota);
        Detalhe->Q_Gera_Tributacao->ExecSQL();
    }
}

// Reopening is the whole search: Open triggers Q_Nota_SaidaBeforeOpen, which reads the boxes,
// dates and company again.
void TF_Nota_Avulsa::B_LocalizaClick(QObject*) {
    Q_Nota_Saida->Close();
    Q_Nota_Saida->Open();
}
