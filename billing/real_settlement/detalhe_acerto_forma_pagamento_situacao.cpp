#include "billing/real_settlement/detalhe_acerto_forma_pagamento_situacao.h"

#include "billing/list/componentes.h"
#include "billing/settlement/payments/empenho_linha.h"
#include "billing/real_settlement/acerto_real.h"
#include "billing/real_settlement/faturamento_detalhe_situacao.h"
#include "billing/real_settlement/item_faturamento_detalhe_situacao.h"

#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global5.h"

#include <data/data.h>
#include <ui/dbcontrols.h>
#include <ui/services.h>

TF_DetalheAcertoFormaPagamentoSituacao* F_DetalheAcertoFormaPagamentoSituacao = nullptr;

namespace {
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// The company's accounts and those of the companies whose branches name it, without children.
QString contasDaEmpresa(const QString& empresa) {
    return "SELECT c.conta FROM KARVO_FIS.conta_contabil c\n"
           " WHERE (c.codigo_empresa = " +
           empresa +
           " OR c.codigo_empresa IN (SELECT f.codigo_empresa FROM KARVO_FIS.filial f WHERE f.codigo_empresa_filial = " +
           empresa + "))\n   AND KARVO_FIS.pkg_conta_contabil.possui_filhos(c.conta, c.codigo_empresa) = 0";
}
}  // namespace

TF_DetalheAcertoFormaPagamentoSituacao::TF_DetalheAcertoFormaPagamentoSituacao(QWidget* owner)
    : TCF_DetalheAcertoFormaPagamento(owner) {
    setObjectName("F_DetalheAcertoFormaPagamentoSituacao");
    setCaption("Detalhes Forma Pagamento");
    Q_EspecieTitulo = billing::consulta(
        this, "Q_EspecieTitulo",
        "SELECT /*3313*/ SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO, CONTABILIZAR,\n"
        "       CODIGO_FORNECEDOR, OBRIGATORIO_RATEIO_CUSTO_PAGAR\n"
        "  FROM KARVO_FIN.ESPECIE_TITULO ORDER BY CODIGO_ESPECIE");
    DS_EspecieTitulo = billing::fonte(this, "DS_EspecieTitulo", Q_EspecieTitulo);
    DBLookupComboBox1->setListSource(DS_EspecieTitulo);
    if (TF_ItemFaturamentoDetalheSituacao* i = item()) {
        DS_FormaPagamento->setDataSet(i->Q_FormaPagamento);
        i->Q_FormaPagamento->BeforePost = [this](TDataSet* d) { Q_FormaPagamentoBeforePost(d); };
    }
    SpeedButton12->OnClick = [this](QObject* s) { SpeedButton12Click(s); };
    SpeedButton1->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
    DBEdit1->OnExit = [this](QObject* s) { DBEdit1Exit(s); };
    DBEdit3->OnEnter = [this](QObject* s) { DBEdit3Enter(s); };
    DBEdit3->OnExit = [this](QObject* s) { DBEdit3Exit(s); };
    DBEdit4->OnExit = [this](QObject* s) { DBEdit4Exit(s); };
    DBEdit2->OnExit = [this](QObject* s) { DBEdit2Exit(s); };
    DBEdit1->OnKeyDown = [this](QObject*, int& Key, Qt::KeyboardModifiers) {
        if (Key == Qt::Key_F3) SpeedButton12Click(DBEdit1);
    };
    DBEdit2->OnKeyDown = [this](QObject*, int& Key, Qt::KeyboardModifiers) {
        if (Key == Qt::Key_F3) SpeedButton1Click(DBEdit2);
    };
}

TF_ItemFaturamentoDetalheSituacao* TF_DetalheAcertoFormaPagamentoSituacao::item() const {
    return qobject_cast<TF_ItemFaturamentoDetalheSituacao*>(parent());
}

TQuery* TF_DetalheAcertoFormaPagamentoSituacao::linha() const {
    TF_ItemFaturamentoDetalheSituacao* i = item();
    if (!i) throw std::runtime_error("Detalhes Forma Pagamento sem o Detalhe do Acerto");
    return i->Q_FormaPagamento;
}

QString TF_DetalheAcertoFormaPagamentoSituacao::empresaLinha() const {
    TF_FaturamentoDetalheSituacao* t = item()->tela();
    return QString::number(qlonglong(num(t ? t->linha("Empresa") : QVariant())));
}

double TF_DetalheAcertoFormaPagamentoSituacao::liquido() const {
    return num(item()->acerto()->FieldByName("VALOR_LIQUIDO")->Value());
}

void TF_DetalheAcertoFormaPagamentoSituacao::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    TQuery* q = linha();
    Q_EspecieTitulo->Close();
    Q_EspecieTitulo->Open();
    DBLookupComboBox1->reloadList();
    DBLookupComboBox1->setKeyValue(q->FieldByName("SEQUENCIAL_ESPECIE_TITULO")->Value());
    if (q->State() == dsEdit) {
        const bool digitada = num(q->FieldByName("CODIGO_FORMA_PAGAMENTO")->Value()) == 99;
        AdrockDBDateTimeEdit1->setReadOnly(!digitada);
        AdrockDBDateTimeEdit1->setEnabled(digitada);
    }
    plano_contas_unificado = int(num(RetornaConfiguracao("PLANO_CONTAS_UNIFICADO")));
    Label7->setCaption(plano_contas_unificado == 1 ? QString::fromUtf8("Conta Contábil") : QStringLiteral("Empenho"));
}

void TF_DetalheAcertoFormaPagamentoSituacao::Q_FormaPagamentoBeforePost(TDataSet* d) {
    const QVariant especie = DBLookupComboBox1->KeyValue();
    if (!especie.isNull()) d->FieldByName("SEQUENCIAL_ESPECIE_TITULO")->setValue(especie);
    const QVariant empenho = d->FieldByName("CODIGO_EMPENHO")->Value();
    if (plano_contas_unificado != 1 || empenho.isNull()) return;
    const QString empresa = empresaLinha();
    const bool valida =
        num(linha()->session().scalar("SELECT COUNT(*) FROM KARVO_GER.EMPENHO E WHERE E.CODIGO_EMPENHO = :C\n"
                                      "   AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1\n"
                                      "   AND E.CODIGO_EMPENHO IN (" +
                                          contasDaEmpresa(empresa) + ")",
                                      {{"C", empenho}})) > 0;
    if (!valida) {
        MessageDlg(QString::fromUtf8("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo "
                                     "Financeiro! É necessário configurá-la no cadastro de Plano de Contas! "),
                   mtError, mbOK);
        Abort();
    }
}

void TF_DetalheAcertoFormaPagamentoSituacao::SpeedButton12Click(QObject*) {
    DBEdit1->setFocus();
    const QVariant codigo = fw::pesquisaGlobal5(
        this,
        QString::fromUtf8("SELECT /*3313*/ CODIGO_FORMA_PAGAMENTO \"Código\", DESCRICAO \"Descrição\" "
                          "FROM KARVO_MAT.FORMA_PAGAMENTO"),
        1, 2, 1);
    if (codigo.isNull()) return;
    linha()->FieldByName("CODIGO_FORMA_PAGAMENTO")->setValue(codigo);
    DBEdit1Exit(DBEdit1);
}

void TF_DetalheAcertoFormaPagamentoSituacao::DBEdit1Exit(QObject*) {
    TQuery* q = linha();
    const QVariant codigo = q->FieldByName("CODIGO_FORMA_PAGAMENTO")->Value();
    if (codigo.isNull() || num(codigo) == 0) return;
    q->FieldByName("Forma Pagamento")
        ->setValue(BuscaCampo("KARVO_MAT.FORMA_PAGAMENTO", "DESCRICAO", "CODIGO_FORMA_PAGAMENTO", QString(), codigo));
    if (num(codigo) == 99) {
        AdrockDBDateTimeEdit1->setReadOnly(false);
        return;
    }
    const QVariant dias = q->session().scalar(
        "SELECT DIAS FROM KARVO_MAT.FORMA_PAGAMENTO WHERE CODIGO_FORMA_PAGAMENTO = :C", {{"C", codigo}});
    if (dias.isNull() && q->session()
                                 .scalar("SELECT COUNT(*) FROM KARVO_MAT.FORMA_PAGAMENTO WHERE "
                                         "CODIGO_FORMA_PAGAMENTO = :C",
                                         {{"C", codigo}})
                                 .toInt() == 0)
        return;
    q->FieldByName("DATA")->setValue(QDateTime(DataHoraServidor().date().addDays(int(num(dias))), QTime(0, 0)));
    AdrockDBDateTimeEdit1->setReadOnly(true);
    AdrockDBDateTimeEdit1->setEnabled(false);
    DBLookupComboBox1->setFocus();
}

void TF_DetalheAcertoFormaPagamentoSituacao::DBEdit3Enter(QObject*) {
    valor_anterior = num(linha()->FieldByName("PERCENTAGEM")->Value());
}

void TF_DetalheAcertoFormaPagamentoSituacao::DBEdit3Exit(QObject*) {
    TQuery* q = linha();
    const double soma = billing::real::somaPorcentagens(q->session(), q->FieldByName("ID_ACERTO")->Value());
    const double nova = num(q->FieldByName("PERCENTAGEM")->Value());
    const double total = item()->situacao_pagamento != QLatin1String("N") ? soma - valor_anterior + nova : soma + nova;
    if (total > 100 + 1e-9) {
        MessageDlg(QStringLiteral("Porcentagem não deve ultrapassar a 100% !"), mtInformation, mbOK);
        DBEdit3->setFocus();
        return;
    }
    if (q->FieldByName("VALOR")->IsNull())
        q->FieldByName("VALOR")->setValue(TF_ItemFaturamentoDetalheSituacao::Redonda(nova * liquido() / 100, 2));
}

void TF_DetalheAcertoFormaPagamentoSituacao::DBEdit4Exit(QObject*) {
    TQuery* q = linha();
    if (!q->Modified()) return;
    // A net value of 0 leaves the percentage as it is.
    if (liquido() == 0) return;
    q->FieldByName("PERCENTAGEM")->setValue(num(q->FieldByName("VALOR")->Value()) * 100 / liquido());
}

void TF_DetalheAcertoFormaPagamentoSituacao::SpeedButton1Click(QObject*) {
    DBEdit2->setFocus();
    const QString empresa = empresaLinha();
    QString sql = QString::fromUtf8(
                      "SELECT /*3313*/ codigo_empenho \"Código\", descricao \"Descrição\"\n"
                      "  FROM KARVO_GER.EMPENHO\n WHERE codigo_grupo_empenho = ") +
                  QString::number(qlonglong(num(RetornaConfiguracao("GRUPO_EMPENHO")))) +
                  "\n   AND ativo = 1\n   AND tipo_empenho_financeiro = 1";
    if (plano_contas_unificado == 1) sql += "\n   AND codigo_empenho IN (" + contasDaEmpresa(empresa) + ")";
    const QVariant codigo = fw::pesquisaGlobal5(this, sql, 1, 2, 1);
    if (codigo.isNull()) return;
    linha()->FieldByName("CODIGO_EMPENHO")->setValue(codigo);
    DBEdit2Exit(DBEdit2);
}

void TF_DetalheAcertoFormaPagamentoSituacao::DBEdit2Exit(QObject*) {
    TQuery* q = linha();
    const QVariant codigo = q->FieldByName("CODIGO_EMPENHO")->Value();
    if (!codigo.isNull() && num(codigo) != 0)
        q->FieldByName("Empenho")->setValue(
            BuscaCampo("KARVO_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", QString(), codigo));
    if (DBEdit2->Text().trimmed().isEmpty()) return;
    const QString aviso = billing::AvisoEmpenho(q->session(), codigo);
    if (!aviso.isEmpty()) {
        MessageDlg(aviso, mtWarning, mbOK);
        DBEdit2->setFocus();
        Abort();
    }
}
