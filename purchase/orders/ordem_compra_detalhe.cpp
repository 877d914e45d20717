#include "purchase/orders/ordem_compra_detalhe.h"

#include "purchase/orders/ordem_compra.h"

#include "framework/forms/layout_helpers.h"
#include "framework/routines/temp_query.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/services.h>

#include <QGridLayout>
#include <QVBoxLayout>

TF_OrdemCompraDetalhe* F_OrdemCompraDetalhe = nullptr;

namespace {

double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

TQuery* query(QObject* owner, const char* name, const char* sql) {
    auto* q = new TQuery(owner);
    q->setObjectName(name);
    q->setDatabaseName("Data_Base");
    q->SQL().setText(QString::fromUtf8(sql));
    return q;
}

TDBGrid* grade(TTabSheet* page, const char* name, TQuery* q) {
    auto* ds = new TDataSource(page);
    ds->setDataSet(q);
    auto* g = new TDBGrid(page);
    g->setObjectName(name);
    g->setReadOnly(true);
    g->setDataSource(ds);
    auto* v = new QVBoxLayout(page);
    v->addWidget(g);
    return g;
}

}  // namespace

TF_OrdemCompraDetalhe::TF_OrdemCompraDetalhe(QWidget* owner) : TF_DetailGrid5(owner) {
    setObjectName("F_OrdemCompraDetalhe");
    setCaption(QString::fromUtf8("Detalhe das Ordens de Compra de Matéria Prima"));
    DS_MainTable = new TDataSource(this);
    DS_MainTable->setObjectName("DS_MainTable");

    auto* body = new QWidget(this);
    body->setObjectName("Body");
    auto* v = new QVBoxLayout(body);
    auto* bar = new TToolBar(body);
    bar->setObjectName("ToolBarSituacao");
    auto botao = [&](TSpeedButton*& b, const char* name, const char* caption) {
        b = fw::speedButton(bar, name, QString::fromUtf8(caption), QStyle::SP_DialogApplyButton);
        b->setEnabled(false);
    };
    botao(SpeedButton25, "SpeedButton25", "&Fechar");
    botao(SpeedButton28, "SpeedButton28", "&Cancelar");
    botao(SpeedButton38, "SpeedButton38", "A&provar");
    botao(btnModificar, "btnModificar", "&Modificar");
    botao(btnAcerto, "btnAcerto", "Acerto");
    v->addWidget(bar);

    auto* header = new QGridLayout;
    auto edit = [&](TDBEdit*& e, const char* name, const char* caption, const char* field, int row, int col) {
        header->addWidget(fw::label(body, (QByteArray("Label_") + name).constData(), caption), row, col * 2);
        e = new TDBEdit(body);
        e->setObjectName(name);
        e->setDataSource(DS_MainTable);
        e->setDataField(QString::fromUtf8(field));
        header->addWidget(e, row, col * 2 + 1);
    };
    edit(DBEditNumero, "DBEditNumero", "Número", "Número Ordem Compra", 0, 0);
    edit(DBEditSituacao, "DBEditSituacao", "Situação", "Descrição Situação", 0, 1);
    edit(DBEditValorTotal, "DBEditValorTotal", "Valor Total", "Valor Total", 0, 2);
    edit(DBEditPecuarista, "DBEditPecuarista", "Pecuarista", "Código Pecuarista", 1, 0);
    edit(DBEditPropriedade, "DBEditPropriedade", "Propriedade", "ID_PROPRIEDADE_RURAL", 1, 1);
    edit(DBEditDestino, "DBEditDestino", "Procedência", "ID_DESTINO_ABATE", 1, 2);
    for (TDBEdit* e : {DBEditNumero, DBEditSituacao, DBEditValorTotal}) e->setReadOnly(true);
    auto data = [&](TDBDateEdit*& e, const char* name, const char* caption, const char* field, int col) {
        header->addWidget(fw::label(body, (QByteArray("Label_") + name).constData(), caption), 2, col * 2);
        e = new TDBDateEdit(body);
        e->setObjectName(name);
        e->setDataSource(DS_MainTable);
        e->setDataField(QString::fromUtf8(field));
        header->addWidget(e, 2, col * 2 + 1);
    };
    data(DBDateEmbarque, "DBDateEmbarque", "Data Embarque", "Data Embarque", 0);
    data(DBDateAbate, "DBDateAbate", "Data Abate", "Data Abate", 1);
    v->addLayout(header);

    PageControl2 = new TPageControl(body);
    PageControl2->setObjectName("PageControl2");
    auto pagina = [&](TTabSheet*& p, const char* name, const char* caption) {
        p = new TTabSheet(PageControl2, QString::fromUtf8(caption));
        p->setObjectName(name);
    };
    pagina(TabSheet2, "TabSheet2", "Negociação");
    pagina(tabItens, "tabItens", "&Itens");
    pagina(tabFormaPagamento, "tabFormaPagamento", "Forma de Pagamento");
    pagina(TabSheet5, "TabSheet5", "Adiantamentos");
    pagina(TabSheet12, "TabSheet12", "Lotes Abate");
    pagina(TabSheet9, "TabSheet9", "Recebimento");
    pagina(TabSheet3, "TabSheet3", "Observação");
    pagina(TbS_GuiaRecolhimentoICMS, "TbS_GuiaRecolhimentoICMS", "Guia Recolhimento ICMS");
    v->addWidget(PageControl2, 1);

    auto* itensBar = new TToolBar(TabSheet2);
    for (auto [b, name, caption] : {std::tuple{&SpeedButton6, "SpeedButton6", "Incluir"},
                                    {&SpeedButton11, "SpeedButton11", "Alterar"},
                                    {&SpeedButton13, "SpeedButton13", "Excluir"},
                                    {&cxButtonAlteraPrecoNegociado, "cxButtonAlteraPrecoNegociado", "Alterar Preço"},
                                    {&SpeedButton15, "SpeedButton15", "Incluir Forma"},
                                    {&SpeedButton16, "SpeedButton16", "Excluir Forma"},
                                    {&btnIncluirTabelaDesconto, "btnIncluirTabelaDesconto", "Incluir Desconto"},
                                    {&btnAlterarTabelaDesconto, "btnAlterarTabelaDesconto", "Alterar Desconto"}}) {
        *b = fw::speedButton(itensBar, name, QString::fromUtf8(caption), QStyle::SP_FileIcon);
        (*b)->setEnabled(false);
    }
    ckbNegociacaoMercadoFuturo = new TCheckBox(TabSheet2);
    ckbNegociacaoMercadoFuturo->setObjectName("ckbNegociacaoMercadoFuturo");
    ckbNegociacaoMercadoFuturo->setText(QString::fromUtf8("Negociação Mercado Futuro"));
    ckbNegociacaoMercadoFuturo->setEnabled(false);
    auto* nv = new QVBoxLayout(TabSheet2);
    nv->addWidget(itensBar);
    nv->addWidget(ckbNegociacaoMercadoFuturo);
    nv->addStretch(1);

    Q_Parametros = query(
        this, "Q_Parametros",
        "SELECT APROVACAO_ORDEM_COMPRA, BLOQ_NEGOCIACAO_OC_APROVADA, NVL(ATIVA_ALCADA_COMPRA,0) ATIVA_ALCADA_COMPRA, "
        "IMPRIME_INSS, FUNCAO, DESCRICAO_FUNRURAL FROM KARVO_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA");
    Q_Funcionario = query(this, "Q_Funcionario",
                          "SELECT permite_alterar_precos_lote, cancelar_ordem_compra_gado, altera_tab_desconto_gado "
                          "FROM KARVO_RH.FUNCIONARIO WHERE username = :USUARIO");
    Q_Item_Ordem_Compra_Gado = query(
        this, "Q_Item_Ordem_Compra_Gado",
        "SELECT I.ID_ITEM_ORDEM_COMPRA_GADO, E.DESCRICAO \"Espécie\", I.QUANTIDADE \"Quantidade\", "
        "I.PESO_MEDIO \"Peso Médio\", I.VALOR_ARROBA \"Valor Unitário\", "
        "ROUND(I.QUANTIDADE * I.PESO_MEDIO * I.VALOR_ARROBA, 2) \"Valor Total\", NVL(I.SITUACAO, 'O') SITUACAO "
        "FROM KARVO_PEC.ITEM_ORDEM_COMPRA_GADO I LEFT JOIN KARVO_PEC.ESPECIE_GADO E "
        "ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO WHERE I.ID_ORDEM_COMPRA_GADO = :ID ORDER BY I.ID_ITEM_ORDEM_COMPRA_GADO");
    Q_Forma_Pagamento = query(
        this, "Q_Forma_Pagamento",
        "SELECT F.ID_FORMA_PAGAMEN_ORDEM_COMPRA, F.CODIGO_FORMA_PAGAMENTO \"Código\", F.PORCENTAGEM \"Porcentagem\", "
        "F.DATA \"Data\", F.VALOR_PARCELA \"Valor Parcela\", F.CAIXA_DISPONIVEL \"Caixa Disponível\" "
        "FROM KARVO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA F WHERE F.ID_ORDEM_COMPRA_GADO = :ID ORDER BY F.DATA");
    Q_LoteAbate = query(
        this, "Q_LoteAbate",
        "SELECT L.ID_LOTE_ABATE, L.NUMERO_LOTE, L.DATA, L.QUANTIDADE, L.DATA_FECHAMENTO, L.DATA_LIBERACAO_FAT "
        "data_liberacao_fat, NVL(L.SITUACAO_LOTE, 'A') SITUACAO_LOTE_ABATE, "
        "(SELECT CASE WHEN COUNT(*) > 0 THEN 1 ELSE 0 END FROM KARVO_PEC.ACERTO_LOTE AL JOIN KARVO_PEC.ACERTO A "
        "ON A.ID_ACERTO = AL.ID_ACERTO WHERE AL.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND A.ENCERRADO = 1 "
        "AND NVL(A.CANCELADO, 0) = 0) EXISTE_ACERTO "
        "FROM KARVO_PEC.LOTE_ABATE L WHERE L.ID_ORDEM_COMPRA_GADO = :ID ORDER BY L.NUMERO_LOTE, L.ID_LOTE_ABATE");
    Q_LoteAbatePreco = query(
        this, "Q_LoteAbatePreco",
        "SELECT P.* FROM KARVO_PEC.LOTE_ABATE_PRECO P JOIN KARVO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = P.ID_LOTE_ABATE "
        "WHERE L.ID_ORDEM_COMPRA_GADO = :ID ORDER BY P.ID_LOTE_ABATE, P.ID_LOTE_ABATE_PRECO");
    Q_Adiantamento = query(this, "Q_Adiantamento",
                           "SELECT * FROM KARVO_PEC.ADIANTAMENTO_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID");
    Q_Recebimento = query(this, "Q_Recebimento",
                          "SELECT * FROM KARVO_PEC.RECEBIMENTO_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID");
    Qr_OrdemComprasGuia = query(
        this, "Qr_OrdemComprasGuia",
        "SELECT G.NUMERO_GUIA, G.VALOR_PAGAMENTO, G.FRETE, G.ICMS_PAUTA, G.TAXA, G.APROVEITAMENTO "
        "FROM KARVO_PEC.ORDEM_COMPRA_GUIA_REC_ICMS G WHERE G.ID_ORDEM_COMPRA_GADO = :ID");
    Q_Totais = query(
        this, "Q_Totais",
        "SELECT NVL(ROUND(SUM(PESO_MEDIO * VALOR_ARROBA * QUANTIDADE), 2), 0) VALOR_TOTAL, "
        "NVL(SUM(QUANTIDADE), 0) CABECAS FROM KARVO_PEC.ITEM_ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID");
    grade(tabItens, "DBGrid13", Q_Item_Ordem_Compra_Gado);
    grade(tabFormaPagamento, "view_FormaPagamento", Q_Forma_Pagamento);
    grade(TabSheet12, "DBGridLotes", Q_LoteAbate);
    grade(TabSheet5, "DBGrid15", Q_Adiantamento);
    grade(TabSheet9, "DBGridRecebimento", Q_Recebimento);
    grade(TbS_GuiaRecolhimentoICMS, "DBGridGuias", Qr_OrdemComprasGuia);
    DBMemoObservacao = new TDBMemo(TabSheet3);
    DBMemoObservacao->setObjectName("DBMemoObservacao");
    DBMemoObservacao->setDataSource(DS_MainTable);
    DBMemoObservacao->setDataField(QString::fromUtf8("Observação"));
    (new QVBoxLayout(TabSheet3))->addWidget(DBMemoObservacao);

    fw::layoutOf(this)->addWidget(body, 1);
    resize(1100, 700);
}

TF_OrdemCompraDetalhe::~TF_OrdemCompraDetalhe() {
    // A failure between show and close must not leave the generation on.
    gerarRegistros(0);
    if (F_OrdemCompraDetalhe == this) F_OrdemCompraDetalhe = nullptr;
}

void TF_OrdemCompraDetalhe::gerarRegistros(int valor) noexcept {
    if (valor == 0 && !gerando_) return;
    try {
        TDatabase* db = TDatabase::FindDatabase("Data_Base");
        if (!db || !db->Handle()) return;
        db->Handle()->execute("BEGIN KARVO_PEC.PKG_LOTE_ABATE_PRECO.g_gerar_registros := :V; END;", {{"V", valor}});
        gerando_ = valor != 0;
    } catch (const std::exception&) {
    }
}

QVariant TF_OrdemCompraDetalhe::campo(const char* nome) const {
    return MainTable->FieldByName(QString::fromUtf8(nome))->Value();
}

void TF_OrdemCompraDetalhe::abre(TQuery* q) {
    q->Close();
    if (TParam* p = q->ParamByName("ID")) p->setValue(campo("ID_ORDEM_COMPRA_GADO"));
    q->Open();
}

QString TF_OrdemCompraDetalhe::situacao_ordem_compra(double idOrdemCompra) {
    auto q = routines::consulta({"SELECT SITUACAO FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID"});
    q->ParamByName("ID")->setValue(idOrdemCompra);
    q->Open();
    const QString s = q->IsEmpty() ? QString() : q->FieldByName("SITUACAO")->AsString().trimmed();
    return s.isEmpty() ? QStringLiteral("PE") : s;
}

void TF_OrdemCompraDetalhe::atualizarSituacao() {
    MainTable->DisableControls();
    try {
        const QVariant id = campo("Número Ordem Compra");
        if (MainTable->State() != dsEdit && MainTable->State() != dsInsert) MainTable->Edit();
        v_atualizando_situacao = true;
        MainTable->FieldByName("Situação")->setValue(situacao_ordem_compra(num(id)));
        purchase::gravaRegistro(MainTable);
        MainTable->Close();
        MainTable->Open();
        MainTable->Locate(QString::fromUtf8("Número Ordem Compra"), id);
        MainTable->Edit();
        v_atualizando_situacao = false;
    } catch (...) {
        v_atualizando_situacao = false;
        MainTable->EnableControls();
        throw;
    }
    MainTable->EnableControls();
}

bool TF_OrdemCompraDetalhe::direito(const char* coluna) const {
    return Q_Funcionario->Active() && !Q_Funcionario->IsEmpty() && Q_Funcionario->FieldByName(coluna)->AsFloat() == 1;
}

// The items' add rule belongs to the item negotiation; until then it follows the state.
bool TF_OrdemCompraDetalhe::habilitaBotaoInclui() const { return false; }

void TF_OrdemCompraDetalhe::AtivaQuery() { abre(Q_Item_Ordem_Compra_Gado); }

void TF_OrdemCompraDetalhe::AtivaBotoes(TQuery* Query) {
    const QString s = Query->FieldByName("Situação")->AsString().trimmed();
    const QVariant mod = Query->FieldByName("ID_MODIFICA_OC")->Value();
    const bool aprovacao = Q_Parametros->Active() &&
                           Q_Parametros->FieldByName("APROVACAO_ORDEM_COMPRA")->AsFloat() == 1;
    const bool regraAprovar = aprovacao && F_OrdemCompra && F_OrdemCompra->Q_Permissao->Active() &&
                              !F_OrdemCompra->Q_Permissao->IsEmpty();
    const bool cancela = direito("cancelar_ordem_compra_gado");
    const bool desconto = direito("altera_tab_desconto_gado");
    auto descontos = [&](bool on) {
        btnIncluirTabelaDesconto->setEnabled(on);
        btnAlterarTabelaDesconto->setEnabled(on);
    };
    auto itens = [&](bool inclui, bool altera) {
        SpeedButton6->setEnabled(inclui);
        SpeedButton11->setEnabled(altera);
        SpeedButton13->setEnabled(altera);
    };
    auto formas = [&](bool on) {
        SpeedButton15->setEnabled(on);
        SpeedButton16->setEnabled(on);
        formaPagamentoEditavel = on;
    };
    auto negociado = [&](bool on) {
        valorNegociadoEditavel = on;
        cxButtonAlteraPrecoNegociado->setEnabled(on);
    };
    auto estado = [&](bool f, bool c, bool a) {
        SpeedButton25->setEnabled(f);
        SpeedButton28->setEnabled(c);
        SpeedButton38->setEnabled(a);
    };
    auto dicas = [&](const char* f, const char* c, const char* a) {
        SpeedButton25->setToolTip(QString::fromUtf8(f));
        SpeedButton28->setToolTip(QString::fromUtf8(c));
        SpeedButton38->setToolTip(QString::fromUtf8(a));
    };
    if (s == "PE") {
        estado(true, true, false);
        dicas("Fecha Ordem Compra", "Cancela Aprovação", "Aprova Ordem Compra");
        descontos(true);
        ckbNegociacaoMercadoFuturo->setEnabled(true);
        formas(true);
        itens(true, true);
        negociado(true);
    } else if (s == "FE" && mod.isNull()) {
        estado(true, cancela, regraAprovar);
        btnModificar->setEnabled(false);
        dicas("Desfazer fechamento", "Cancela Aprovação", "Aprova Ordem Compra");
        descontos(desconto);
        ckbNegociacaoMercadoFuturo->setEnabled(false);
    } else if (s == "FE" && num(mod) > 0) {
        estado(false, cancela, regraAprovar);
        btnModificar->setEnabled(false);
        dicas("Desfazer fechamento", "Cancela Aprovação", "Aprova Ordem Compra");
        itens(true, true);
        negociado(true);
        SpeedButton15->setEnabled(true);
        SpeedButton16->setEnabled(true);
        descontos(desconto);
        ckbNegociacaoMercadoFuturo->setEnabled(false);
    } else if (s == "CA") {
        estado(false, true, false);
        btnModificar->setEnabled(false);
        dicas("Fecha Ordem Compra", "Desfazer cancelamento", "Aprova Ordem Compra");
        descontos(true);
        ckbNegociacaoMercadoFuturo->setEnabled(false);
    } else if (s == "AC") {
        estado(false, false, false);
        btnModificar->setEnabled(false);
        dicas("Fecha Ordem Compra", "Cancela Aprovação", "Aprova Ordem Compra");
        descontos(true);
        ckbNegociacaoMercadoFuturo->setEnabled(false);
    } else if (s == "AP") {
        estado(false, cancela, regraAprovar);
        btnModificar->setEnabled(true);
        dicas("Fecha Ordem Compra", "Cancela Aprovação", "Desfazer aprovação");
        descontos(desconto);
        ckbNegociacaoMercadoFuturo->setEnabled(false);
    } else if (s == "RE") {
        estado(false, false, false);
        btnModificar->setEnabled(true);
        dicas("Fecha Ordem Compra", "Cancela Aprovação", "Aprova Ordem Compra");
        itens(habilitaBotaoInclui(), true);
        negociado(false);
        descontos(desconto);
        ckbNegociacaoMercadoFuturo->setEnabled(false);
    }
    // Approval lock.
    const QString atual = MainTable ? campo("Situação").toString().trimmed() : s;
    if (aprovacao && (atual == "AP" || atual == "RE" || atual == "FE")) {
        itens(habilitaBotaoInclui(), false);
        negociado(false);
        for (QWidget* w : {static_cast<QWidget*>(DBEditPecuarista), static_cast<QWidget*>(DBEditPropriedade)})
            w->setEnabled(false);
        if (atual == "RE" || atual == "AP") formas(false);
        DBDateEmbarque->setEnabled(false);
        DBDateAbate->setEnabled(false);
        formaPagamentoEditavel = false;
        const bool bloqueia = Q_Parametros->FieldByName("BLOQ_NEGOCIACAO_OC_APROVADA")->AsFloat() == 1;
        if (bloqueia) {
            formas(false);
            DBDateEmbarque->setEnabled(true);
            DBDateAbate->setEnabled(true);
        } else {
            formas(true);
        }
    }
    // Discount table locked once the first lot is released for billing.
    abre(Q_LoteAbate);
    if (!Q_LoteAbate->IsEmpty() && !Q_LoteAbate->FieldByName("data_liberacao_fat")->IsNull()) descontos(false);
    // The settlement button.
    if (gera_faturamento_ordem_compra == 1) {
        hostdb::Session& ses = MainTable->session();
        const QVariant id = campo("ID_ORDEM_COMPRA_GADO");
        const int completos =
            ses.scalar(
                   "SELECT COUNT(*) FROM KARVO_PEC.LOTE_ABATE_PRECO P JOIN KARVO_PEC.LOTE_ABATE L "
                   "ON L.ID_LOTE_ABATE = P.ID_LOTE_ABATE WHERE L.ID_ORDEM_COMPRA_GADO = :ID AND P.VALOR_UNITARIO IS NOT NULL "
                   "AND P.ID_ESPECIE_GADO_NOTA IS NOT NULL AND P.ESPECIE_PAUTA IS NOT NULL AND P.DESCONTO IS NOT NULL "
                   "AND P.PESO_LIQUIDO IS NOT NULL",
                   {{"ID", id}})
                .toInt();
        if (completos == 0) {
            btnAcerto->setEnabled(false);
        } else {
            auto q = routines::consulta({"SELECT AC.ENCERRADO, MAX(ANF.SEQUENCIAL_NOTA_ENTRADA) NOTA",
                                         "  FROM KARVO_PEC.ACERTO AC LEFT JOIN KARVO_PEC.ACERTO_NOTA_FISCAL ANF",
                                         "    ON ANF.ID_ACERTO = AC.ID_ACERTO",
                                         " WHERE AC.ID_ORDEM_COMPRA_GADO = :ID GROUP BY AC.ENCERRADO ORDER BY 2"});
            q->ParamByName("ID")->setValue(id);
            q->Open();
            if (q->IsEmpty())
                btnAcerto->setEnabled(false);
            else if (atual == "AC" &&
                     ((!q->FieldByName("NOTA")->IsNull() && q->FieldByName("ENCERRADO")->AsFloat() == 1) ||
                      q->FieldByName("NOTA")->IsNull()))
                btnAcerto->setEnabled(true);
        }
    }
}

void TF_OrdemCompraDetalhe::CalculaTotais() {
    abre(Q_Totais);
    if (MainTable->State() != dsEdit && MainTable->State() != dsInsert) MainTable->Edit();
    MainTable->FieldByName("Valor Total")->setValue(Q_Totais->FieldByName("VALOR_TOTAL")->Value());
    MainTable->FieldByName("CABECA")->setValue(Q_Totais->FieldByName("CABECAS")->Value());
}

void TF_OrdemCompraDetalhe::FormShow(QObject*) {
    DS_MainTable->setDataSet(MainTable);
    v_modifica = false;
    if (MainTable->State() == dsEdit) {
        v_atualizando_situacao = true;
        try {
            MainTable->FieldByName("Situação")->setValue(situacao_ordem_compra(num(campo("ID_ORDEM_COMPRA_GADO"))));
            Grava();
            MainTable->Edit();
        } catch (...) {
            v_atualizando_situacao = false;
            throw;
        }
        v_atualizando_situacao = false;
    }
    v_id_modifica_oc = num(campo("ID_MODIFICA_OC"));
    Q_Parametros->Close();
    Q_Parametros->ParamByName("EMPRESA")->setValue(campo("Empresa"));
    Q_Parametros->Open();
    gera_faturamento_ordem_compra = int(num(RetornaConfiguracao("gera_faturamento_ordem_compra")));
    if (F_OrdemCompra) F_OrdemCompra->AbreParametros(campo("Empresa"));
    Q_Funcionario->Close();
    Q_Funcionario->ParamByName("USUARIO")->setValue(UsuarioAtual());
    Q_Funcionario->Open();
    const QChar modo = F_OrdemCompra ? F_OrdemCompra->form : QChar(u'O');
    if (modo == u'O') {
        auto q = routines::consulta(
            {"SELECT permissao_ordem_compra_gado FROM KARVO_RH.FUNCIONARIO", " WHERE username LIKE :U ESCAPE '\\'"});
        q->ParamByName("U")->setValue(purchase::likeExato(UsuarioAtual()));
        q->Open();
        if (!q->IsEmpty()) TabSheet12->setTabVisible(q->FieldByName("permissao_ordem_compra_gado")->AsFloat() == 1);
    }
    abre(Q_Forma_Pagamento);
    AtivaQuery();
    abre(Q_LoteAbatePreco);
    if (modo == u'O') {
        AtivaBotoes(MainTable);
    } else {
        TabSheet5->setTabVisible(false);
        TabSheet9->setTabVisible(false);
        for (QWidget* w : {static_cast<QWidget*>(SpeedButton6), static_cast<QWidget*>(SpeedButton13),
                           static_cast<QWidget*>(SpeedButton15), static_cast<QWidget*>(SpeedButton16),
                           static_cast<QWidget*>(DBDateEmbarque), static_cast<QWidget*>(DBDateAbate),
                           static_cast<QWidget*>(cxButtonAlteraPrecoNegociado)})
            w->setEnabled(false);
        formaPagamentoEditavel = false;
        valorNegociadoEditavel = false;
    }
    abre(Q_LoteAbate);
    static const std::pair<const char*, const char*> kTextos[] = {
        {"PE", "Pendente"}, {"FE", "Fechado"}, {"CA", "Cancelado"}, {"AC", "Calculado"}, {"AP", "Aprovado"}};
    for (auto [c, t] : kTextos)
        if (campo("Situação").toString() == QLatin1String(c))
            MainTable->FieldByName("Descrição Situação")->setValue(QString::fromUtf8(t));
    gerarRegistros(1);
    if (gera_faturamento_ordem_compra == 1) {
        AtivaBotoes(MainTable);
    } else if (MainTable->State() == dsEdit && !Q_LoteAbate->IsEmpty()) {
        const int fechado =
            MainTable->session()
                .scalar(
                    "SELECT COUNT(*) FROM KARVO_PEC.ACERTO A JOIN KARVO_PEC.ACERTO_LOTE AL ON AL.ID_ACERTO = A.ID_ACERTO "
                    "WHERE AL.ID_LOTE_ABATE = :L AND A.ENCERRADO = 1 AND NVL(A.CANCELADO, 0) = 0",
                    {{"L", Q_LoteAbate->FieldByName("ID_LOTE_ABATE")->Value()}})
                .toInt();
        if (fechado > 0) {
            for (QWidget* w : findChildren<QWidget*>())
                if (qobject_cast<TSpeedButton*>(w) || qobject_cast<TDBEdit*>(w) || qobject_cast<TDBDateEdit*>(w) ||
                    qobject_cast<TDBMemo*>(w) || qobject_cast<TCheckBox*>(w))
                    w->setEnabled(false);
            B_Sair->setEnabled(true);
            formaPagamentoEditavel = false;
        }
    }
    if (Q_Parametros->Active()) {
        const bool guia = F_OrdemCompra && F_OrdemCompra->Q_Parametro_Compra->Active() &&
                          F_OrdemCompra->Q_Parametro_Compra->FieldByName("INFORMAR_GUIA_RECOLHIMENTO")->AsFloat() == 1;
        TbS_GuiaRecolhimentoICMS->setTabVisible(guia);
        if (guia) abre(Qr_OrdemComprasGuia);
    }
    if (TabSheet5->TabVisible()) abre(Q_Adiantamento);
    if (TabSheet9->TabVisible()) abre(Q_Recebimento);
    PageControl2->setActivePage(TabSheet2);
}

void TF_OrdemCompraDetalhe::FormClose(QObject* Sender, TCloseAction& Action) {
    TF_DetailGrid5::FormClose(Sender, Action);
    if (Action == caNone) return;
    gerarRegistros(0);
    hostdb::Session& s = MainTable->session();
    const QVariant id = campo("ID_ORDEM_COMPRA_GADO");
    // Divergent weights between the weighing and the entry note.
    const QVariant lote = s.scalar(
        "SELECT L.ID_LOTE_ABATE FROM KARVO_PEC.LOTE_ABATE_PRECO L JOIN KARVO_PEC.LOTE_ABATE A "
        "ON A.ID_LOTE_ABATE = L.ID_LOTE_ABATE WHERE A.ID_ORDEM_COMPRA_GADO = :ID "
        "AND ROUND((L.PESO - NVL(L.DESCONTO_PESO, 0) - L.PESO * NVL(L.DESCONTO, 0) / 100) * "
        "NVL(L.PERCENTUAL_APROVEITAMENTO, 100) / 100, 4) <> ROUND(NVL(L.PESO_LIQUIDO, 0), 4) "
        "ORDER BY L.ID_LOTE_ABATE",
        {{"ID", id}});
    if (!lote.isNull() &&
        MessageDlg(QString::fromUtf8("Existe(m) peso(s) divergente(s) na Pesagem e Nota Fiscal de Entrada. Deseja "
                                     "Atualizar?"),
                   mtConfirmation, mbYes | mbNo) == mrYes)
        s.execute(
            "UPDATE KARVO_PEC.LOTE_ABATE_PRECO SET peso_liquido = peso - NVL(desconto_peso, 0) - "
            "peso * NVL(desconto, 0) / 100, quantidade_acerto = quantidade WHERE ID_LOTE_ABATE = :L",
            {{"L", lote}});
    const double mod = num(campo("ID_MODIFICA_OC"));
    if (mod > 0 && mod != v_id_modifica_oc) {
        s.execute(
            "BEGIN karvo_pec.pkg_ordem_compra_gado.gera_aprov_modificacao_oc(:id_ordem_compra_gado); COMMIT; END;",
            {{"id_ordem_compra_gado", id}});
        v_id_modifica_oc = mod;
    }
    if (Q_Parametros->Active() && Q_Parametros->FieldByName("ATIVA_ALCADA_COMPRA")->AsFloat() == 1 && v_modifica &&
        mod > 0)
        s.execute(
            "BEGIN KARVO_PEC.PKG_ALCADA_COMPRA_DIARIA.REPROCESSA_SALDO_PELA_OC(:codigo_empresa, "
            ":id_ordem_compra_gado); END;",
            {{"codigo_empresa", campo("Empresa")}, {"id_ordem_compra_gado", id}});
}
