#include "billing/settlement/payments/detalhe_acerto_forma_pagamento.h"

#include "billing/list/componentes.h"
#include "billing/settlement/payments/empenho_linha.h"
#include "billing/posting/acerto_valores.h"
#include "billing/posting/lancamento_acerto.h"
#include "billing/settlement/acerto_rotinas.h"
#include "billing/settlement/item_faturamento_detalhe.h"

#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global5.h"

#include <data/data.h>
#include <ui/dbcontrols.h>
#include <ui/services.h>

TF_DetalheAcertoFormaPagamento* F_DetalheAcertoFormaPagamento = nullptr;

namespace {

double num(const QVariant& v) { return billing::numero(v); }

QString texto(TField* f) { return f->IsNull() ? QString() : QString::number(f->AsFloat(), 'f', 4); }

}  // namespace

TF_DetalheAcertoFormaPagamento::TF_DetalheAcertoFormaPagamento(QWidget* owner)
    : TCF_DetalheAcertoFormaPagamento(owner) {
    Q_EspecieTitulo = billing::consulta(
        this, "Q_EspecieTitulo",
        "SELECT /*3312*/ SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO, CONTABILIZAR,\n"
        "       CODIGO_FORNECEDOR, OBRIGATORIO_RATEIO_CUSTO_PAGAR\n"
        "  FROM KARVO_FIN.ESPECIE_TITULO\n"
        " ORDER BY CODIGO_ESPECIE");
    DS_EspecieTitulo = billing::fonte(this, "DS_EspecieTitulo", Q_EspecieTitulo);
    DBLookupComboBox1->setListSource(DS_EspecieTitulo);
    if (TF_ItemFaturamentoDetalhe* i = item()) DS_FormaPagamento->setDataSet(i->Q_FormaPagamento);

    SpeedButton12->OnClick = [this](QObject* s) { SpeedButton12Click(s); };
    SpeedButton1->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
    DBEdit1->OnExit = [this](QObject* s) { DBEdit1Exit(s); };
    DBEdit3->OnEnter = [this](QObject* s) { DBEdit3Enter(s); };
    DBEdit3->OnExit = [this](QObject* s) { DBEdit3Exit(s); };
    DBEdit4->OnEnter = [this](QObject* s) { DBEdit4Enter(s); };
    DBEdit4->OnExit = [this](QObject* s) { DBEdit4Exit(s); };
    DBEdit2->OnExit = [this](QObject* s) { DBEdit2Exit(s); };
    DBEdit1->OnKeyDown = [this](QObject*, int& Key, Qt::KeyboardModifiers) {
        if (Key == Qt::Key_F3) SpeedButton12Click(DBEdit1);
    };
    DBEdit2->OnKeyDown = [this](QObject*, int& Key, Qt::KeyboardModifiers) {
        if (Key == Qt::Key_F3) SpeedButton1Click(DBEdit2);
    };
}

TF_ItemFaturamentoDetalhe* TF_DetalheAcertoFormaPagamento::item() const {
    return qobject_cast<TF_ItemFaturamentoDetalhe*>(parent());
}

TQuery* TF_DetalheAcertoFormaPagamento::linha() const {
    TF_ItemFaturamentoDetalhe* i = item();
    if (!i) throw std::runtime_error("Detalhes da Forma de Pagamento sem o Detalhe do Acerto");
    return i->Q_FormaPagamento;
}

void TF_DetalheAcertoFormaPagamento::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    TQuery* q = linha();
    Q_EspecieTitulo->Close();
    Q_EspecieTitulo->Open();
    DBLookupComboBox1->reloadList();
    DBLookupComboBox1->setKeyValue(q->FieldByName("SEQUENCIAL_ESPECIE_TITULO")->Value());
    if (!q->FieldByName("SEQUENCIAL_ESPECIE_TITULO")->IsNull())
        Q_EspecieTitulo->Locate("SEQUENCIAL_ESPECIE_TITULO", q->FieldByName("SEQUENCIAL_ESPECIE_TITULO")->Value());
    if (q->State() == dsEdit) {
        const bool digitada = num(q->FieldByName("CODIGO_FORMA_PAGAMENTO")->Value()) == 99;
        AdrockDBDateTimeEdit1->setReadOnly(!digitada);
        AdrockDBDateTimeEdit1->setEnabled(digitada);
    }
    valor_anterior = num(q->FieldByName("VALOR")->Value());
    porcentagem_anterior = num(q->FieldByName("PERCENTAGEM")->Value());
    plano_contas_unificado = int(num(RetornaConfiguracao("PLANO_CONTAS_UNIFICADO")));
    Label7->setCaption(plano_contas_unificado == 1 ? QString::fromUtf8("Conta Contábil") : QStringLiteral("Empenho"));
    Old_Porcentagem = texto(q->FieldByName("PERCENTAGEM"));
    New_Porcentagem.clear();
    VvalorOcorrencia = 0;
}

void TF_DetalheAcertoFormaPagamento::SpeedButton12Click(QObject*) {
    DBEdit1->setFocus();
    const QVariant codigo = fw::pesquisaGlobal5(
        this,
        QString::fromUtf8("SELECT /*3312*/ CODIGO_FORMA_PAGAMENTO \"Código\", DESCRICAO \"Descrição\" "
                          "FROM KARVO_MAT.FORMA_PAGAMENTO"),
        1, 2, 1);
    if (codigo.isNull()) return;
    linha()->FieldByName("CODIGO_FORMA_PAGAMENTO")->setValue(codigo);
    DBEdit1Exit(DBEdit1);
}

void TF_DetalheAcertoFormaPagamento::DBEdit1Exit(QObject*) {
    TQuery* q = linha();
    TF_ItemFaturamentoDetalhe* i = item();
    const QVariant codigo = q->FieldByName("CODIGO_FORMA_PAGAMENTO")->Value();
    if (codigo.isNull() || num(codigo) == 0) return;
    hostdb::Session& s = q->session();
    q->FieldByName("Forma Pagamento")
        ->setValue(BuscaCampo("KARVO_MAT.FORMA_PAGAMENTO", "DESCRICAO", "CODIGO_FORMA_PAGAMENTO", QString(), codigo));
    const billing::CabecalhoItem& cab = i->cabecalho();
    auto parametro = [&](const char* coluna) -> QVariant {
        if (!cab.Q_Parametros || !cab.Q_Parametros->Active()) return {};
        TField* f = cab.Q_Parametros->FindField(QString::fromUtf8(coluna));
        return f ? f->Value() : QVariant();
    };
    const QVariant dias = s.scalar(
        "SELECT /*3312*/ DIAS FROM KARVO_MAT.FORMA_PAGAMENTO WHERE CODIGO_FORMA_PAGAMENTO = :C", {{"C", codigo}});
    const bool existe =
        s.scalar("SELECT /*3312*/ COUNT(*) FROM KARVO_MAT.FORMA_PAGAMENTO WHERE CODIGO_FORMA_PAGAMENTO = :C",
                 {{"C", codigo}})
            .toInt() > 0;
    if (num(codigo) != 99) {
        if (existe) {
            QVariant base = parametro("FORMA_CALCULO_VENCIMENTO").toString() == "A" && cab.tela
                                ? cab.tela->DataAbate()
                                : cab.Q_Acerto->FieldByName("DATA")->Value();
            QDate d = base.toDateTime().date();
            if (!d.isValid()) d = base.toDate();
            if (d.isValid()) {
                QVariant vencimento = QDateTime(d.addDays(int(num(dias))), QTime(0, 0));
                if (num(parametro("ATIVA_ALCADA_COMPRA")) == 1) vencimento = i->DiaUtil(vencimento);
                q->FieldByName("DATA")->setValue(vencimento);
            }
            AdrockDBDateTimeEdit1->setReadOnly(true);
            AdrockDBDateTimeEdit1->setEnabled(false);
            DBLookupComboBox1->setFocus();
        }
    } else {
        AdrockDBDateTimeEdit1->setReadOnly(false);
    }
    QVariant empenho;
    if (cab.tela && cab.tela->CompraTransferencia() != 0)
        empenho = parametro("EMPENHO_TRANSFERENCIA");
    else
        empenho = RetornaConfiguracao(!dias.isNull() && num(dias) > 10 ? "EMPENHO_A_PRAZO" : "EMPENHO_A_VISTA");
    q->FieldByName("CODIGO_EMPENHO")
        ->setValue(empenho.isNull() || empenho.toString().isEmpty() ? QVariant() : QVariant(num(empenho)));
    q->FieldByName("Empenho")->setValue(BuscaCampo("KARVO_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", QString(),
                                                   q->FieldByName("CODIGO_EMPENHO")->Value()));
}

void TF_DetalheAcertoFormaPagamento::DBEdit3Enter(QObject*) {
    Old_Porcentagem = texto(linha()->FieldByName("PERCENTAGEM"));
}

void TF_DetalheAcertoFormaPagamento::DBEdit3Exit(QObject*) {
    TQuery* q = linha();
    TF_ItemFaturamentoDetalhe* i = item();
    New_Porcentagem = texto(q->FieldByName("PERCENTAGEM"));
    VvalorOcorrencia = billing::ValorOcorrencia(q->session(), num(q->FieldByName("ID_ACERTO")->Value()));
    const double base = i->ValorReferencia();
    TField* valor = q->FieldByName("VALOR");
    if (!valor->IsNull() && valor->AsFloat() != 0 && New_Porcentagem == Old_Porcentagem) return;
    valor->setValue(TF_ItemFaturamentoDetalhe::Redonda(
        num(q->FieldByName("PERCENTAGEM")->Value()) * (base + VvalorOcorrencia) / 100, 2));
}

void TF_DetalheAcertoFormaPagamento::DBEdit4Enter(QObject*) {
    linha()->FieldByName("VALOR")->setDisplayFormat(QString());
}

void TF_DetalheAcertoFormaPagamento::DBEdit4Exit(QObject*) {
    linha()->FieldByName("VALOR")->setDisplayFormat("##,###,##0.00");
}

void TF_DetalheAcertoFormaPagamento::SpeedButton1Click(QObject*) {
    DBEdit2->setFocus();
    TF_ItemFaturamentoDetalhe* i = item();
    const QString empresa = QString::number(qlonglong(num(i->cabecalho().tela ? i->cabecalho().tela->Empresa() : 0)));
    QString sql = QString::fromUtf8(
                      "SELECT /*3312*/ codigo_empenho \"Código\", descricao \"Descrição\"\n"
                      "  FROM KARVO_GER.EMPENHO\n"
                      " WHERE codigo_grupo_empenho = ") +
                  QString::number(qlonglong(num(RetornaConfiguracao("GRUPO_EMPENHO")))) +
                  "\n   AND ativo = 1\n   AND tipo_empenho_financeiro = 1";
    if (plano_contas_unificado == 1)
        sql +=
            "\n   AND codigo_empenho IN (SELECT c.conta FROM KARVO_FIS.conta_contabil c\n"
            "                            WHERE (c.codigo_empresa = " +
            empresa +
            "\n                               OR c.codigo_empresa IN (SELECT f.codigo_empresa FROM KARVO_FIS.filial f"
            " WHERE f.codigo_empresa_filial = " +
            empresa +
            "))\n"
            "                              AND KARVO_FIS.pkg_conta_contabil.possui_filhos(c.conta, c.codigo_empresa) = 0)";
    const QVariant codigo = fw::pesquisaGlobal5(this, sql, 1, 2, 1);
    if (codigo.isNull()) return;
    linha()->FieldByName("CODIGO_EMPENHO")->setValue(codigo);
    DBEdit2Exit(DBEdit2);
}

void TF_DetalheAcertoFormaPagamento::DBEdit2Exit(QObject*) {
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
