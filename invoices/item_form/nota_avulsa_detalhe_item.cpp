#include "invoices/item_form/nota_avulsa_detalhe_item.h"

#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QVBoxLayout>

TF_Nota_Avulsa_Detalhe_Item* F_Nota_Avulsa_Detalhe_Item = nullptr;

namespace {

using invoices::CorCampo;

QColor cor(CorCampo c) {
    switch (c) {
    case CorCampo::Janela: return clWindow;
    case CorCampo::Menu: return clMenu;
    case CorCampo::BordaInativa: break;
    }
    return QColor(244, 247, 252);  // the inactive border
}

QString texto(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        const QLocale br(QLocale::Portuguese, QLocale::Brazil);
        // Up to four decimals, none of them trailing zeros beyond two.
        QString s = br.toString(d, 'f', 4);
        while (s.endsWith('0') && s.indexOf(',') >= 0 && s.size() - s.indexOf(',') > 3) s.chop(1);
        return s;
    }
    return v.toString();
}

QVariant valor(const QString& s, const QVariant& antigo) {
    const QString t = s.trimmed();
    if (t.isEmpty()) return QVariant();
    bool ok = false;
    const double d = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t, &ok);
    if (ok && antigo.typeId() != QMetaType::QString) return d;
    return t;
}

QWidget* pagina(TPageControl* pc, const char* nome, const QString& legenda) {
    auto* p = new TTabSheet(pc, legenda);
    p->setObjectName(QString::fromLatin1(nome));
    new QFormLayout(p);
    return p;
}

}  // namespace

TF_Nota_Avulsa_Detalhe_Item::TF_Nota_Avulsa_Detalhe_Item(QWidget* owner, hostdb::Session& session)
    : TForm(owner), item_(std::make_unique<invoices::ItemNotaAvulsa>(session)) {
    setName(QStringLiteral("F_Nota_Avulsa_Detalhe_Item"));
    setCaption(QStringLiteral("Detalhes Serviços"));
    resize(760, 560);
    auto* raiz = new QVBoxLayout(this);

    // Identity and values.
    auto* topo = new QWidget(this);
    auto* grade = new QFormLayout(topo);
    auto* tipo = new TRadioGroup(topo);
    tipo->setObjectName(QStringLiteral("rgTipo"));
    tipo->setItems({QStringLiteral("Produto"), QStringLiteral("Serviço")});
    tipo->OnClick = [this, tipo](QObject*) {
        if (refletindo_) return;
        item_->TipoClick(tipo->ItemIndex() == 1 ? QStringLiteral("S") : QStringLiteral("P"));
        reflete();
    };
    grade->addRow(QStringLiteral("Tipo"), tipo);
    auto* rotulo = new TLabel(topo, QStringLiteral("Produto"));
    rotulo->setObjectName(QStringLiteral("lblCodigo"));
    grade->addRow(rotulo, edit(topo, "edtCodigo", "CODIGO_PRODUTO"));
    grade->addRow(QStringLiteral("Descrição"), edit(topo, "DBEditDescricao", "DESCRICAO", true));
    grade->addRow(QStringLiteral("Unidade"), edit(topo, "CODIGO_UNIDADE_MEDIDA", "CODIGO_UNIDADE_MEDIDA"));
    grade->addRow(QStringLiteral("CFOP"), edit(topo, "CODIGO_NATUREZA_OPERACAO", "CODIGO_NATUREZA_OPERACAO"));
    auto* valores = new QWidget(topo);
    auto* linhaValores = new QHBoxLayout(valores);
    linhaValores->setContentsMargins(0, 0, 0, 0);
    for (auto [nome, legenda] : {std::pair{"QUANTIDADE", "Quantidade"}, std::pair{"PESO", "Peso"},
                                 std::pair{"VALOR_UNITARIO", "Valor Unitário"}, std::pair{"VALOR_TOTAL", "Valor Total"}}) {
        linhaValores->addWidget(new TLabel(valores, QString::fromUtf8(legenda)));
        linhaValores->addWidget(edit(valores, nome, nome));
    }
    grade->addRow(valores);
    auto* descontos = new QWidget(topo);
    auto* linhaDescontos = new QHBoxLayout(descontos);
    linhaDescontos->setContentsMargins(0, 0, 0, 0);
    for (auto [nome, legenda] : {std::pair{"DESCONTO_PERCENTUAL", "Desconto %"}, std::pair{"DESCONTO_VALOR", "Desconto R$"},
                                 std::pair{"DESPESAS_ACESSORIAS", "Despesas Acessórias"}}) {
        linhaDescontos->addWidget(new TLabel(descontos, QString::fromUtf8(legenda)));
        linhaDescontos->addWidget(edit(descontos, nome, nome, QByteArray(nome) == "DESPESAS_ACESSORIAS"));
    }
    grade->addRow(descontos);
    raiz->addWidget(topo);

    // The tax pages.
    paginas_ = new TPageControl(this);
    auto* impostos = new TTabSheet(paginas_, QStringLiteral("Impostos"));
    impostos->setObjectName(QStringLiteral("tsImpostos"));
    subImpostos_ = new TPageControl(impostos);
    (new QVBoxLayout(impostos))->addWidget(subImpostos_);
    auto linha = [&](QWidget* p, const QString& legenda, QWidget* w) {
        static_cast<QFormLayout*>(p->layout())->addRow(legenda, w);
    };
    QWidget* icms = pagina(subImpostos_, "Tab_ICMS", QStringLiteral("ICMS"));
    linha(icms, QStringLiteral("Situação Tributária"), edit(icms, "DBEditCST", "CODIGO_SITUACAO_TRIBUTARIA"));
    linha(icms, QStringLiteral("Alíquota %"), edit(icms, "DBEdit6", "ICMS"));
    linha(icms, QStringLiteral("Redução Base %"), edit(icms, "DBEdit10", "REDUCAO_BASE_ICMS"));
    linha(icms, QStringLiteral("ICMS Diferido %"), edit(icms, "DBEdit4icmsdiferido", "ICMS_DIFERIDO"));
    linha(icms, QStringLiteral("Base de Cálculo"), edit(icms, "DBEdit51", "BASE_CALCULO_ICMS"));
    linha(icms, QStringLiteral("Valor ICMS"), edit(icms, "DBEdit50", "VALOR_ICMS_NFE", true));
    linha(icms, QString(), caixa(icms, "chkLiberadaBaseICMS", "Base manual", "BASE_ICMS_MANUAL"));
    QWidget* st = pagina(subImpostos_, "tbICMSST", QStringLiteral("ICMS ST"));
    linha(st, QStringLiteral("Base de Cálculo"), edit(st, "edtBaseC", "BASE_CALCULO_ICMS_ST"));
    linha(st, QStringLiteral("Alíquota %"), edit(st, "edtAliquotaP", "ALIQUOTA_ICMS_ST"));
    linha(st, QStringLiteral("Redução %"), edit(st, "edtAliquotaR", "REDUCAO_BASE_ICMS_ST"));
    linha(st, QStringLiteral("Valor"), edit(st, "edtValor", "VALOR_ICMS_ST"));
    QWidget* ipi = pagina(subImpostos_, "tbIPI", QStringLiteral("IPI"));
    linha(ipi, QStringLiteral("Situação Tributária"), edit(ipi, "DBEdit18", "SITUACAO_TRIBUTARIA_IPI"));
    linha(ipi, QStringLiteral("Alíquota %"), edit(ipi, "DBEdit1", "IPI"));
    linha(ipi, QStringLiteral("Valor IPI"), edit(ipi, "DBEdit13", "IPI_VALOR"));
    QWidget* pis = pagina(subImpostos_, "tbPISCOFINS", QStringLiteral("PIS/COFINS"));
    linha(pis, QStringLiteral("Situação Tributária"), edit(pis, "DBEdit43", "SITUACAO_TRIBUTARIA_PIS"));
    linha(pis, QStringLiteral("Alíquota PIS %"), edit(pis, "DBEdit44", "ALIQUOTA_PERCENTUAL_PIS"));
    linha(pis, QStringLiteral("Base PIS"), edit(pis, "DBEdt_BaseCalculoPIS", "BASE_CALCULO_PIS"));
    linha(pis, QString(), caixa(pis, "chkLiberadaBasePIS", "Base PIS manual", "BASE_PIS_MANUAL"));
    linha(pis, QStringLiteral("Alíquota COFINS %"), edit(pis, "DBEdit45", "ALIQUOTA_PERCENTUAL_COFINS"));
    linha(pis, QStringLiteral("Base COFINS"), edit(pis, "DBEdt_BaseCalculoCOFINS", "BASE_CALCULO_COFINS"));
    linha(pis, QString(), caixa(pis, "chkLiberadaBaseCofins", "Base COFINS manual", "BASE_COFINS_MANUAL"));

    auto* complemento = new TTabSheet(paginas_, QStringLiteral("Impostos"));
    complemento->setObjectName(QStringLiteral("TabSheetComplemento"));
    subComplemento_ = new TPageControl(complemento);
    (new QVBoxLayout(complemento))->addWidget(subComplemento_);
    QWidget* cIcms = pagina(subComplemento_, "tsICMS", QStringLiteral("ICMS"));
    linha(cIcms, QStringLiteral("Alíquota %"), edit(cIcms, "DBEdit21", "ICMS"));
    linha(cIcms, QStringLiteral("Redução Base %"), edit(cIcms, "DBEdit30", "REDUCAO_BASE_ICMS"));
    linha(cIcms, QStringLiteral("Base de Cálculo"), edit(cIcms, "DBEdit19", "BASE_CALCULO_ICMS"));
    linha(cIcms, QStringLiteral("Valor ICMS"), edit(cIcms, "DBEdit20", "VALOR_ICMS_NFE"));
    QWidget* cSt = pagina(subComplemento_, "tsICMS_ST", QStringLiteral("ICMS ST"));
    linha(cSt, QStringLiteral("Base de Cálculo"), edit(cSt, "DBEdit22", "BASE_CALCULO_ICMS_ST"));
    linha(cSt, QStringLiteral("Alíquota %"), edit(cSt, "DBEdit41", "ALIQUOTA_ICMS_ST"));
    linha(cSt, QStringLiteral("Redução %"), edit(cSt, "DBEdit42", "REDUCAO_BASE_ICMS_ST"));
    linha(cSt, QStringLiteral("Valor"), edit(cSt, "DBEdit23", "VALOR_ICMS_ST"));
    QWidget* iva = pagina(subComplemento_, "tsIVA", QStringLiteral("IVA"));
    linha(iva, QStringLiteral("Rubro"), edit(iva, "edtRubro", "CODIGO_SITUACAO_TRIBUTARIA"));
    linha(iva, QStringLiteral("Alíquota %"), edit(iva, "edtAliquota", "ICMS"));
    linha(iva, QStringLiteral("Base de Cálculo"), edit(iva, "edtBaseCalculo", "BASE_CALCULO_ICMS"));
    linha(iva, QStringLiteral("Valor do Imposto"), edit(iva, "edtValorImposto", "VALOR_ICMS_NFE"));
    raiz->addWidget(paginas_, 1);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    auto* grava = new TButton(this);
    grava->setObjectName(QStringLiteral("B_Grava"));
    grava->setText(QStringLiteral("&Grava"));
    grava->OnClick = [this](QObject*) { B_GravaClick(); };
    auto* fecha = new TButton(this);
    fecha->setObjectName(QStringLiteral("B_Fechar"));
    fecha->setText(QStringLiteral("&Fechar"));
    fecha->OnClick = [this](QObject*) { Close(); };
    botoes->addWidget(grava);
    botoes->addWidget(fecha);
    raiz->addLayout(botoes);
}

QWidget* TF_Nota_Avulsa_Detalhe_Item::edit(QWidget* pai, const char* nome, const char* coluna, bool leitura) {
    auto* e = new TEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(leitura);
    const QString col = QString::fromLatin1(coluna), n = e->objectName();
    e->OnExit = [this, e, n, col](QObject*) { sai(n, e, col); };
    if (n == "edtCodigo") e->OnEnter = [this](QObject*) { item_->EntraCodigo(); };
    else e->OnEnter = [this, col](QObject*) { item_->EntraCampo(col); };
    ligacoes_.append({e, col});
    return e;
}

QWidget* TF_Nota_Avulsa_Detalhe_Item::caixa(QWidget* pai, const char* nome, const char* legenda, const char* coluna) {
    auto* c = new TCheckBox(pai, QString::fromUtf8(legenda));
    c->setObjectName(QString::fromLatin1(nome));
    const QString col = QString::fromLatin1(coluna), n = c->objectName();
    c->OnClick = [this, c, n, col](QObject*) {
        if (refletindo_) return;
        item_->item.set(col, c->Checked() ? 1 : 0);
        item_->chkLiberadaBaseClick(n);
        reflete();
    };
    ligacoes_.append({c, col});
    return c;
}

void TF_Nota_Avulsa_Detalhe_Item::recusa(const invoices::RecusaNota& r) {
    using Tipo = invoices::RecusaNota::Tipo;
    if (r.tipo != Tipo::Silenciosa)
        MessageDlg(r.mensagem, r.tipo == Tipo::Informacao ? mtInformation : r.tipo == Tipo::Aviso ? mtWarning : mtError,
                   mbOK);
    reflete();
    if (auto* w = findChild<QWidget*>(r.campo); w && w->isVisible() && w->isEnabled()) w->setFocus();
    Abort();
}

void TF_Nota_Avulsa_Detalhe_Item::sai(const QString& nome, QWidget* controle, const QString& coluna) {
    if (refletindo_) return;
    auto* e = static_cast<TEdit*>(controle);
    if (!coluna.isEmpty() && !e->isReadOnly()) item_->item.set(coluna, valor(e->Text(), item_->item.v(coluna)));
    try {
        if (nome == "edtCodigo") item_->SaiCodigo();
        else if (nome == "DBEdit18") item_->SituacaoIpiSai();
        else if (nome == "DBEdit43") item_->DBEdit43Exit();
        else if (nome == "edtRubro") item_->edtRubroExit(e->Text());
        else if (nome == "DBEditCST")
            item_->verifica_situacao(item_->item.texto("CODIGO_SITUACAO_TRIBUTARIA"),
                                     item_->item.texto("SITUACAO_TRIBUTARIA_IPI"),
                                     item_->item.texto("SITUACAO_TRIBUTARIA_PIS"),
                                     item_->item.texto("SITUACAO_TRIBUTARIA_COFINS"));
        else if (coluna == nome) item_->SaiCampo(coluna);
        else item_->SaiCampo(nome);
    } catch (const invoices::RecusaNota& r) {
        recusa(r);
    }
    reflete();
}

void TF_Nota_Avulsa_Detalhe_Item::Abre(const QVariant& sequencialNotaSaida, const QVariant& sequencialItem) {
    item_->Abre(sequencialNotaSaida, sequencialItem);
}

void TF_Nota_Avulsa_Detalhe_Item::FormShow(QObject*) {
    item_->Mostra();
    reflete();
}

void TF_Nota_Avulsa_Detalhe_Item::reflete() {
    refletindo_ = true;
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{refletindo_};
    const auto& campos = item_->campos;
    for (const Ligacao& l : ligacoes_) {
        const QString nome = l.controle->objectName();
        if (auto* e = qobject_cast<TEdit*>(l.controle)) {
            if (!e->hasFocus()) e->setText(texto(item_->item.v(l.coluna)));
        } else if (auto* c = qobject_cast<TCheckBox*>(l.controle)) {
            c->setChecked(item_->item.v(l.coluna).toString() == "1");
        }
        if (campos.contains(nome)) {
            const invoices::EstadoCampo& s = campos[nome];
            l.controle->setEnabled(s.habilitado);
            if (auto* e = qobject_cast<TEdit*>(l.controle); e && !e->isReadOnly()) e->setColor(cor(s.cor));
        }
    }
    if (auto* tipo = findChild<TRadioGroup*>(QStringLiteral("rgTipo"))) {
        tipo->setItemIndex(item_->item.texto("TIPO") == "S" ? 1 : 0);
        tipo->setEnabled(campos.value("rgTipo").habilitado);
    }
    if (auto* rotulo = findChild<TLabel*>(QStringLiteral("lblCodigo")))
        rotulo->setCaption(campos.value("lblCodigo").legenda);
    // Pages and sub-pages by the map.
    for (TPageControl* pc : {paginas_, subImpostos_, subComplemento_})
        for (int i = 0; i < pc->PageCount(); ++i) {
            TTabSheet* p = pc->Pages(i);
            if (campos.contains(p->objectName())) p->setTabVisible(campos[p->objectName()].visivel);
        }
    // The IVA page shows alone, without a tab.
    subComplemento_->tabBar()->setVisible(item_->estiloComplemento != "botoes");
    if (auto* p = findChild<TTabSheet*>(item_->paginaComplemento); p && p->PageControl() == subComplemento_)
        subComplemento_->setActivePage(p);
    if (auto* p = findChild<TTabSheet*>(item_->paginaImpostos); p && p->PageControl() == paginas_) paginas_->setActivePage(p);
}

void TF_Nota_Avulsa_Detalhe_Item::B_GravaClick() {
    setActiveControl(nullptr);  // the pending exit reaches its field
    try {
        item_->Grava();
    } catch (const invoices::RecusaNota& r) {
        recusa(r);
    }
    reflete();
    ModalResult = mrOk;
}
