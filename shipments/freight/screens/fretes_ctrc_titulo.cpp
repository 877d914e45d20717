/*
 * Fills, checks and returns the account, cost object, collection kind and due date values from
 * which a freight bill's titles are made. On show it loads company defaults, lets the codes fixed
 * by the bill's cargo nature override and lock them, then runs the field exits to fetch
 * descriptions and picks the groups to show from the list's decisao. Afterwards each code field
 * follows one path: typing, or a search that writes the code, ends in the field's exit, which
 * looks up the description. Under the unified chart of accounts, an account's exit also settles
 * the cost object of the same side. OK copies the fields into the list's titulos, so the list's
 * current bill and decisao must be set before this form is shown.
 */
#include "shipments/freight/screens/fretes_ctrc_titulo.h"

#include "shipments/freight/screens/fretes_ctrc.h"
#include "shipments/freight/screens/pesquisa_frete.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/services.h>

#include <QGridLayout>
#include <QLayout>
#include <QVBoxLayout>

namespace {

hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

// The ledger account of a commitment code for the company or the company it
// is a branch of.
const char* const kContaDaEmpresa =
    "C.CONTA = :CONTA AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN "
    "(SELECT F.CODIGO_EMPRESA FROM KARVO_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))";

// Gives a null QVariant for text that is not a whole number, so " 12 " becomes 12 while "" and
// "12a" become null. Callers can bind the result directly as a numeric key.
QVariant numero(const QString& t) {
    bool ok = false;
    const qlonglong n = t.trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant();
}


}  // namespace

// Builds both groups with all their fields in any case; which of them are seen is settled at each
// FormShow.
TF_Fretes_CTRC_Titulo::TF_Fretes_CTRC_Titulo(QWidget* owner) : TFilter(owner) {
    setObjectName("F_Fretes_CTRC_Titulo");
    setCaption(QString::fromUtf8("Informações para o Título"));
    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(8, 8, 8, 8);
    // Takes the group pointer by reference so that the member is set here. Column 3 gets the spare
    // width because it holds the descriptions, the one part of a row whose length varies.
    auto grupo = [&](TGroupBox*& g, const char* nome, const char* texto) {
        g = new TGroupBox(this, QString::fromUtf8(texto));
        g->setObjectName(nome);
        corpo->addWidget(g);
        auto* grade = new QGridLayout(g);
        grade->setHorizontalSpacing(6);
        grade->setVerticalSpacing(4);
        grade->setColumnStretch(3, 1);
        return grade;
    };
    // Lays out one code row: label, field, search button and description in columns 0 to 3. Object
    // names derive from the field's name, so "Edit4" gives "Label_Edit4", "B_Edit4" and
    // "Lb_Edit4". The caption label is returned for rows whose text changes later.
    auto codigo = [&](QGridLayout* grade, int linha, QWidget* pai, const char* rotulo, TEdit*& e, const char* nome,
                      TSpeedButton*& b, TLabel*& d) {
        TLabel* r = fw::label(pai, (QByteArray("Label_") + nome).constData(), rotulo);
        e = new TEdit(pai);
        e->setObjectName(nome);
        e->setFixedWidth(90);
        b = new TSpeedButton(pai, "...");
        b->setObjectName((QByteArray("B_") + nome).constData());
        b->setFixedWidth(24);
        d = fw::label(pai, (QByteArray("Lb_") + nome).constData(), "");
        grade->addWidget(r, linha, 0);
        grade->addWidget(e, linha, 1);
        grade->addWidget(b, linha, 2);
        grade->addWidget(d, linha, 3);
        return r;
    };
    auto data = [&](QWidget* pai, const char* nome) {
        auto* d = new TDateEdit(pai);
        d->setObjectName(nome);
        d->setFixedWidth(110);
        return d;
    };
    auto memo = [&](QWidget* pai, const char* nome) {
        auto* m = new TMemo(pai);
        m->setObjectName(nome);
        m->setFixedHeight(54);
        return m;
    };

    QGridLayout* pagar = grupo(GroupBox1, "GroupBox1", "Título a Pagar");
    codigo(pagar, 0, GroupBox1, "Objeto de Custo", Edit1, "Edit1", B_Edit1, Lb_Edit1);
    pagar->addWidget(fw::label(GroupBox1, "Label_Memo1", "Observação"), 1, 0);
    Memo1 = memo(GroupBox1, "Memo1");
    pagar->addWidget(Memo1, 1, 1, 1, 3);
    Label_Vencimento_Pagar = fw::label(GroupBox1, "Label_Vencimento_Pagar", "Vencimento");
    pagar->addWidget(Label_Vencimento_Pagar, 2, 0);
    Vencimento_Pagar = data(GroupBox1, "Vencimento_Pagar");
    pagar->addWidget(Vencimento_Pagar, 2, 1, 1, 2);
    codigo(pagar, 3, GroupBox1, "Conta Contábil", Edit5, "Edit5", B_Edit5, Lb_Edit5);

    QGridLayout* receber = grupo(GroupBox2, "GroupBox2", "Título a Receber");
    codigo(receber, 0, GroupBox2, "Objeto de Custo", Edit2, "Edit2", B_Edit2, Lb_Edit2);
    codigo(receber, 1, GroupBox2, "Espécie Cobrança", Edit3, "Edit3", B_Edit3, Lb_Edit3);
    receber->addWidget(fw::label(GroupBox2, "Label_Vencimento_Receber", "Vencimento"), 2, 0);
    Vencimento_Receber = data(GroupBox2, "Vencimento_Receber");
    receber->addWidget(Vencimento_Receber, 2, 1, 1, 2);
    receber->addWidget(fw::label(GroupBox2, "Label_Memo2", "Observação"), 3, 0);
    Memo2 = memo(GroupBox2, "Memo2");
    receber->addWidget(Memo2, 3, 1, 1, 3);
    // The caption label of this row is kept because FormShow renames it to suit the company's
    // chart of accounts.
    Label_Conta_Receber = codigo(receber, 4, GroupBox2, "Conta Contábil", Edit4, "Edit4", B_Edit4, Lb_Edit4);
    corpo->addStretch(1);
    fw::layoutOf(this)->addLayout(corpo, 1);

    // Edit1 and Edit2 share one exit, and so do Edit4 and Edit5. The field passed in tells the
    // handler which side it works on, payable or receivable.
    Edit1->OnExit = [this](QObject*) { CustoExit(Edit1); };
    Edit2->OnExit = [this](QObject*) { CustoExit(Edit2); };
    Edit3->OnExit = [this](QObject*) { EspecieExit(); };
    Edit4->OnExit = [this](QObject*) { ContaExit(Edit4); };
    Edit5->OnExit = [this](QObject*) { ContaExit(Edit5); };
    Vencimento_Pagar->OnExit = [this](QObject*) { VencimentoExit(Vencimento_Pagar); };
    Vencimento_Receber->OnExit = [this](QObject*) { VencimentoExit(Vencimento_Receber); };
    B_Edit1->OnClick = [this](QObject*) { pesquisaCusto(Edit1, 'P'); };
    B_Edit2->OnClick = [this](QObject*) { pesquisaCusto(Edit2, 'R'); };
    B_Edit3->OnClick = [this](QObject*) {
        const QVariant v = shipments::PesquisaFrete(
            QString::fromUtf8("SELECT /*PRG #6758*/ ID_ESPECIE_COBRANCA \"Código\", DESCRICAO "
                              "\"Descrição\" FROM KARVO_FIN.ESPECIE_COBRANCA ORDER BY 2"),
            1, {}, true);
        // A null result means nothing was picked, and the code already in the field stays.
        if (v.isNull()) return;
        Edit3->setText(v.toString());
        // The code was written by the program and not typed, so the exit is run here to bring the
        // description in line with it.
        EspecieExit();
    };
    B_Edit4->OnClick = [this](QObject*) { pesquisaConta(Edit4); };
    B_Edit5->OnClick = [this](QObject*) { pesquisaConta(Edit5); };
    // F3 in a code field opens its search.
    for (auto [e, b] :
         {std::pair{Edit1, B_Edit1}, {Edit2, B_Edit2}, {Edit3, B_Edit3}, {Edit4, B_Edit4}, {Edit5, B_Edit5}})
        e->OnKeyDown = [b](QObject*, int& key, Qt::KeyboardModifiers) {
            // F3 goes through the button's own click, so a field locked by trava, whose button is
            // disabled, cannot be searched from the keyboard either.
            if (key == Qt::Key_F3 && b->isEnabled()) b->Click();
        };
    resize(560, 399);
}

// The owner is preferred so that the form works on the list that created it; the global list
// serves when the owner is some other object or null.
TF_Fretes_CTRC* TF_Fretes_CTRC_Titulo::lista() const {
    if (auto* l = qobject_cast<TF_Fretes_CTRC*>(Owner())) return l;
    return F_Fretes_CTRC;
}

// Locks by read-only and colour instead of disabling the field, so a fixed code stays readable and
// can still take the focus. Field and button must change together, since the F3 handler looks at
// the button alone.
void TF_Fretes_CTRC_Titulo::trava(TEdit* campo, TSpeedButton* busca, bool travado) {
    campo->setReadOnly(travado);
    campo->setColor(travado ? clBtnFace : clWindow);
    busca->setEnabled(!travado);
}

// The order matters: defaults are written first, the codes of the cargo nature replace them, and
// the exits then describe the final values. The visibility of the groups comes last because it
// depends on the nature's INCLUI_TITULO_PAGAR as well as on the list's decision.
void TF_Fretes_CTRC_Titulo::FormShow(QObject* Sender) {
    TFilter::FormShow(Sender);
    TF_Fretes_CTRC* l = lista();
    hostdb::Session& s = sessao();
    empresa_ = l->empresa();
    // Must be known before the first ContaExit below, which chooses its query, its messages and
    // the cost object rule by this value.
    plano_contas_unificado = RetornaConfiguracao("PLANO_CONTAS_UNIFICADO").toInt();
    Label_Conta_Receber->setCaption(plano_contas_unificado == 1 ? QString::fromUtf8("Conta Contábil")
                                                                : QStringLiteral("Empenho"));
    const QVariant frete = l->Q_Fretes->FieldByName("ID_FRETE_CTRC")->Value();
    auto p = s.prepare(QStringLiteral(
        "SELECT /*PRG #6758*/ OBJETO_CUSTO_RECEBER_FRETE, ESPECIE_COBRANCA_FRETE, EMPENHO_RECEBER_DE_FRETE, "
        "EMPENHO_RECEBER_FE_FRETE, EMPENHO_FRETE FROM KARVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"));
    p->bind(QStringLiteral("EMPRESA"), empresa_);
    p->execute();
    if (p->next()) {
        Edit2->setText(p->value(0).toString());
        Edit3->setText(p->value(1).toString());
        Vencimento_Receber->setDate(l->titulos.vencimento_receber.date());
        Edit5->setText(p->value(4).toString());
        auto r = s.prepare(
            QStringLiteral("SELECT /*PRG #6758*/ ER.CODIGO_REGIAO_UF, ED.CODIGO_REGIAO_UF FROM KARVO_PEC.FRETE_CTRC F "
                           "JOIN KARVO_VEN.ENTIDADE R ON R.ID_ENTIDADE = F.ID_ENTIDADE_REMETENTE "
                           "JOIN KARVO_VEN.ENTIDADE D ON D.ID_ENTIDADE = F.ID_ENTIDADE_DESTINATARIO "
                           "JOIN KARVO_MAT.ESTADO ER ON ER.UF = R.UF JOIN KARVO_MAT.ESTADO ED ON ED.UF = D.UF "
                           "WHERE F.ID_FRETE_CTRC = :ID"));
        r->bind(QStringLiteral("ID"), frete);
        r->execute();
        // The receivable account depends on the region code of the sender's state: "DE" takes
        // EMPENHO_RECEBER_DE_FRETE, another code takes EMPENHO_RECEBER_FE_FRETE. The inner joins
        // need both parties and their states; if one is missing, no row comes back and Edit4 is
        // left alone.
        if (r->next()) Edit4->setText((r->value(0).toString() == u"DE" ? p->value(2) : p->value(3)).toString());
    }
    // Columns 0 to 3 come in the order in which natureza_ is declared, payable account and cost
    // object first, then the receivable pair. The loops below rely on that order.
    auto n = s.prepare(QStringLiteral(
        "SELECT /*PRG #6758*/ N.CODIGO_EMPENHO_PAGAR, N.OBJETO_CUSTO_PAGAR, N.CODIGO_EMPENHO_RECEBER, "
        "N.OBJETO_CUSTO_RECEBER, NVL(N.INCLUI_TITULO_PAGAR, 0) FROM KARVO_PEC.NATUREZA_CARGA N "
        "JOIN KARVO_PEC.FRETE_CTRC F ON F.ID_NATUREZA_CARGA = N.ID_NATUREZA_CARGA WHERE F.ID_FRETE_CTRC = :ID"));
    n->bind(QStringLiteral("ID"), frete);
    n->execute();
    int incluiTituloPagar = 0;
    if (n->next()) {
        for (int i = 0; i < 4; ++i) natureza_[i] = n->value(i);
        incluiTituloPagar = n->value(4).toInt();
    }
    // Entry i is the field fed by natureza_[i], so this table and the column order of the query
    // above must change together. For example, natureza_[2], the receivable account, belongs to
    // Edit4.
    const struct {
        TEdit* campo;
        TSpeedButton* busca;
    } fixos[] = {{Edit5, B_Edit5}, {Edit1, B_Edit1}, {Edit4, B_Edit4}, {Edit2, B_Edit2}};
    // A code given by the cargo nature replaces the company default and is locked. A null one
    // leaves the default in place and unlocks the field, which also lifts a lock left from an
    // earlier showing.
    for (int i = 0; i < 4; ++i) {
        const bool fixo = !natureza_[i].isNull();
        if (fixo) fixos[i].campo->setText(natureza_[i].toString());
        trava(fixos[i].campo, fixos[i].busca, fixo);
    }
    // The accounts come after the cost objects because ContaExit, under the unified chart, may
    // replace or clear a cost object and lock it. It renews that description itself, so the cost
    // exits need no second run.
    CustoExit(Edit1);
    CustoExit(Edit2);
    EspecieExit();
    ContaExit(Edit4);
    ContaExit(Edit5);

    // Heights after the groups' visibility changed: the layout's minimum follows first.
    auto altura = [this](int h) {
        if (layout()) layout()->activate();
        resize(width(), h);
    };
    const shipments::DecisaoTitulos& d = l->decisao;
    // With gerarTituloFreteCtrc and INCLUI_TITULO_PAGAR at 1, both groups show at height 399; with
    // the flag at 0, the payable group goes and 242 is enough. With coligada alone, the payable
    // group serves as an entry note without a due date, and the receivable group is hidden.
    if (d.gerarTituloFreteCtrc || d.coligada) {
        GroupBox1->setVisible(incluiTituloPagar == 1);
        altura(incluiTituloPagar == 1 ? 399 : 242);
        if (!d.gerarTituloFreteCtrc) {
            GroupBox2->setVisible(false);
            Vencimento_Pagar->setVisible(false);
            Label_Vencimento_Pagar->setVisible(false);
            GroupBox1->setCaption("Nota de Entrada");
            // Replaces the 399 that may have been set just above, since a single group is left at
            // most.
            altura(242);
        } else {
            GroupBox2->setVisible(true);
            Vencimento_Pagar->setVisible(true);
            Label_Vencimento_Pagar->setVisible(true);
            Vencimento_Pagar->setDate(l->titulos.vencimento_pagar.date());
            GroupBox1->setCaption(QString::fromUtf8("Título a Pagar"));
        }
    }
    // Comes last so that it wins over the cases above: a bill with terceiros set shows the
    // receivable group alone.
    if (d.terceiros) {
        GroupBox1->setVisible(false);
        GroupBox2->setVisible(true);
        altura(239);
    }
}

// The values are stored before the base handler runs, so they are in the list's titulos by the
// time the dialog finishes. Fields of a hidden group are copied too, and both due dates are stored
// at midnight.
void TF_Fretes_CTRC_Titulo::B_OKClick(QObject* Sender) {
    shipments::DadosTitulos& t = lista()->titulos;
    t.objeto_custo = Edit1->Text();
    t.observacao = Memo1->Text();
    t.vencimento_pagar = QDateTime(Vencimento_Pagar->Date(), QTime(0, 0));
    t.empenho_pagar = Edit5->Text();
    t.objeto_custo_receber = Edit2->Text();
    t.especie_cobranca_receber = Edit3->Text();
    t.vencimento_receber = QDateTime(Vencimento_Receber->Date(), QTime(0, 0));
    t.observacao_receber = Memo2->Text();
    t.empenho_receber = Edit4->Text();
    TFilter::B_OKClick(Sender);
}

// An empty field just clears its description. A code without a matching cost object is erased
// along with the description, so no unknown code is left behind.
void TF_Fretes_CTRC_Titulo::CustoExit(TEdit* campo) {
    TLabel* d = campo == Edit1 ? Lb_Edit1 : Lb_Edit2;
    if (campo->Text().trimmed().isEmpty()) {
        d->setCaption(QString());
        return;
    }
    const QVariant descricao = BuscaCampo("KARVO_GER.OBJETO_CUSTO", "DESCRICAO", "CODIGO_OBJETO_CUSTO", QString(),
                                          numero(campo->Text()));
    if (descricao.isNull()) {
        campo->setText(QString());
        d->setCaption(QString());
        return;
    }
    d->setCaption(descricao.toString());
}

void TF_Fretes_CTRC_Titulo::EspecieExit() {
    if (Edit3->Text().trimmed().isEmpty()) {
        Lb_Edit3->setCaption(QString());
        return;
    }
    const QVariant d = BuscaCampo("KARVO_FIN.ESPECIE_COBRANCA", "DESCRICAO", "ID_ESPECIE_COBRANCA", QString(),
                                  numero(Edit3->Text()));
    if (d.isNull()) Edit3->setText(QString());
    // With no match, d is null and its text is empty, so the same line both shows a found
    // description and clears an old one.
    Lb_Edit3->setCaption(d.toString());
}

// Checks an account in stages: it must exist, or the field is erased; then it must be active and
// enabled for finance, or a warning is shown and the focus returns with the code kept.
void TF_Fretes_CTRC_Titulo::ContaExit(TEdit* campo) {
    TLabel* d = campo == Edit4 ? Lb_Edit4 : Lb_Edit5;
    const QVariant conta = numero(campo->Text());
    if (campo->Text().trimmed().isEmpty()) {
        d->setCaption(QString());
        return;
    }
    const QVariant descricao = BuscaCampo("KARVO_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", QString(), conta);
    if (descricao.isNull()) {
        campo->setText(QString());
        d->setCaption(QString());
        return;
    }
    d->setCaption(descricao.toString());
    const bool unificado = plano_contas_unificado == 1;
    // Edit4 is the receivable account, 'R', and Edit5 the payable one, 'P'. This runs before the
    // checks on the account's status, so the cost object follows the account even when a warning
    // comes up below.
    if (unificado) verifica_conta_contabil(campo == Edit4 ? 'R' : 'P', conta);
    // Under the unified chart the account must also belong to the company or to the one it is a
    // branch of, and have no child accounts. The other statement has no use for the company, but
    // names :EMPRESA so that the two binds below fit both; a null company finds no row there.
    const QString sql =
        unificado ? QStringLiteral(
                        "SELECT /*PRG #6758*/ E.ATIVO, E.TIPO_EMPENHO_FINANCEIRO FROM KARVO_GER.EMPENHO E, "
                        "KARVO_FIS.CONTA_CONTABIL C WHERE E.CODIGO_EMPENHO = :CONTA AND ") +
                        QString::fromLatin1(kContaDaEmpresa) +
                        QStringLiteral(" AND KARVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CONTA, C.CODIGO_EMPRESA) = 0")
                  : QStringLiteral(
                        "SELECT /*PRG #6758*/ E.ATIVO, E.TIPO_EMPENHO_FINANCEIRO FROM KARVO_GER.EMPENHO E "
                        "WHERE E.CODIGO_EMPENHO = :CONTA AND :EMPRESA IS NOT NULL");
    auto q = sessao().prepare(sql);
    q->bind(QStringLiteral("CONTA"), conta);
    q->bind(QStringLiteral("EMPRESA"), empresa_);
    q->execute();
    const bool achou = q->next();
    // FormShow also gets here, possibly for a field in a hidden group, so the focus moves only to
    // a field that can take it.
    auto volta = [campo] {
        if (campo->isVisible() && campo->isEnabled()) campo->setFocus();
    };
    // A missing row counts as inactive. Under the unified chart this includes an account with
    // children, such as a heading of the plan, even if its ATIVO is 1.
    if (!achou || q->value(0).toInt() != 1) {
        MessageDlg(
            unificado ? QString::fromUtf8("Conta Contábil Desativada!!") : QStringLiteral("Empenho Desativado!!"),
            mtWarning, mbOK);
        volta();
        return;
    }
    if (q->value(1).toInt() != 1) {
        MessageDlg(unificado ? QString::fromUtf8("Conta Contábil não ativada para Financeiro!!")
                             : QString::fromUtf8("Empenho não ativado para Financeiro!!"),
                   mtWarning, mbOK);
        volta();
    }
}

// Sets the cost object of one side from that side's account. It works on the pair Edit1 and
// B_Edit1 for 'P', and on Edit2 and B_Edit2 for any other value.
void TF_Fretes_CTRC_Titulo::verifica_conta_contabil(QChar lado, const QVariant& conta) {
    const bool pagar = lado == u'P';
    TEdit* custo = pagar ? Edit1 : Edit2;
    TSpeedButton* busca = pagar ? B_Edit1 : B_Edit2;
    TLabel* descricao = pagar ? Lb_Edit1 : Lb_Edit2;
    // A cost object given by the cargo nature takes precedence, and FormShow has already locked
    // it, so the account must not touch it. Index 1 is the payable cost object and index 3 the
    // receivable one.
    if (!natureza_[pagar ? 1 : 3].isNull()) return;
    // Both the company and its parent may hold the account, which gives two rows; the lowest
    // company code comes first and is the one read. MIN picks out the linked cost object and is
    // used when the count is 1, where it is the sole candidate.
    auto q = sessao().prepare(
        QStringLiteral(
            "SELECT /*PRG #6758*/ NVL(C.POSSUI_CENTRO_CUSTO, 0), (SELECT COUNT(*) FROM "
            "KARVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO O WHERE O.CODIGO_EMPRESA = C.CODIGO_EMPRESA AND O.CONTA = C.CONTA), "
            "(SELECT MIN(O.CODIGO_OBJETO_CUSTO) FROM KARVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO O "
            "WHERE O.CODIGO_EMPRESA = C.CODIGO_EMPRESA AND O.CONTA = C.CONTA) "
            "FROM KARVO_FIS.CONTA_CONTABIL C WHERE ") +
        QString::fromLatin1(kContaDaEmpresa) + QStringLiteral(" ORDER BY C.CODIGO_EMPRESA"));
    q->bind(QStringLiteral("CONTA"), conta);
    q->bind(QStringLiteral("EMPRESA"), empresa_);
    q->execute();
    if (!q->next()) return;
    // Three outcomes: an account that takes cost objects and has one linked gets that one, locked;
    // with, say, three linked, the field is freed and keeps its text for the user to choose; an
    // account without cost objects has the field emptied and locked.
    if (q->value(0).toInt() == 1 && q->value(1).toInt() == 1) {
        custo->setText(q->value(2).toString());
        // CustoExit does not call back into this method, so filling the field here cannot loop.
        CustoExit(custo);
        trava(custo, busca, true);
    } else if (q->value(0).toInt() == 1) {
        trava(custo, busca, false);
    } else {
        custo->setText(QString());
        descricao->setCaption(QString());
        trava(custo, busca, true);
    }
}

void TF_Fretes_CTRC_Titulo::pesquisaCusto(TEdit* campo, QChar lado) {
    QString sql = QString::fromUtf8(
        "SELECT /*PRG #6758*/ CODIGO_OBJETO_CUSTO \"Código\", DESCRICAO \"Descrição\" "
        "FROM KARVO_GER.OBJETO_CUSTO WHERE ATIVO = 1");
    hostdb::Params params;
    if (plano_contas_unificado == 1) {
        const QVariant conta = numero((lado == u'P' ? Edit5 : Edit4)->Text());
        // Applies the account's rule again before the list opens, so the field's state matches the
        // account as it stands now.
        verifica_conta_contabil(lado, conta);
        const int ligados =
            sessao()
                .scalar(
                    QStringLiteral("SELECT COUNT(*) FROM KARVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO WHERE CONTA = :CONTA "
                                   "AND CODIGO_EMPRESA = :EMPRESA"),
                    {{QStringLiteral("CONTA"), conta}, {QStringLiteral("EMPRESA"), empresa_}})
                .toInt();
        // Two or more linked cost objects narrow the search to those among them that are active.
        // With none or one, the list keeps all active cost objects.
        if (ligados > 1) {
            sql += QStringLiteral(
                " AND CODIGO_OBJETO_CUSTO IN (SELECT CODIGO_OBJETO_CUSTO FROM "
                "KARVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO WHERE CONTA = :conta AND CODIGO_EMPRESA = :empresa)");
            params = {{QStringLiteral("conta"), conta}, {QStringLiteral("empresa"), empresa_}};
        }
    }
    // The ordering is appended last because the condition above may still have extended the WHERE
    // clause.
    const QVariant v = shipments::PesquisaFrete(sql + QStringLiteral(" ORDER BY 2"), 1, params, true);
    if (v.isNull()) return;
    campo->setText(v.toString());
    CustoExit(campo);
}

// The filters on ATIVO and TIPO_EMPENHO_FINANCEIRO, and the unified chart's conditions on company
// and child accounts, repeat what ContaExit checks; change them in both places, or the search will
// offer accounts that the exit refuses. The code is the second column here, hence the 2 passed
// below.
void TF_Fretes_CTRC_Titulo::pesquisaConta(TEdit* campo) {
    QString sql = QString::fromUtf8(
        "SELECT /*PRG #6758*/ E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código\" FROM KARVO_GER.EMPENHO E "
        "JOIN KARVO_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO "
        "WHERE G.TIPO IN ('R', 'I') AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1");
    hostdb::Params params;
    if (plano_contas_unificado == 1) {
        sql += QStringLiteral(
            " AND EXISTS (SELECT 1 FROM KARVO_FIS.CONTA_CONTABIL C WHERE C.CONTA = E.CODIGO_EMPENHO "
            "AND (C.CODIGO_EMPRESA = :empresa OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM "
            "KARVO_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :empresa)) "
            "AND KARVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CONTA, C.CODIGO_EMPRESA) = 0)");
        params = {{QStringLiteral("empresa"), empresa_}};
    }
    const QVariant v = shipments::PesquisaFrete(sql + QStringLiteral(" ORDER BY E.CODIGO_EMPENHO"), 2, params, false);
    if (v.isNull()) return;
    campo->setText(v.toString());
    // Besides the description, this applies the account's effect on the cost object, just as
    // leaving the field by hand does.
    ContaExit(campo);
}

void TF_Fretes_CTRC_Titulo::VencimentoExit(TDateEdit* campo) {
    if (shipments::VencimentoValido(campo->Date())) return;
    MessageDlg(QStringLiteral("Data Inválida para o Vencimento"), mtInformation, mbOK);
    // A field that is not on screen is left alone, as it cannot take the focus.
    if (campo->isVisible()) campo->setFocus();
}
