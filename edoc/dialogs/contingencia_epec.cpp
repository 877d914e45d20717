/*
 * Lists the NF-e in EPEC contingency that still need work, lets the user mark them, and hands the
 * marked ones to the running document-manager console. The query in kSqlNota feeds grid, marks and
 * counters; ProcessaNotasEPEC turns the marks into selection lists in the database, which the
 * console and the next opening of the query read. Row scrolling drives the sent counter, but only
 * while vEnviandoSefaz is set, so code that walks Q_Nota has to consider that flag. Without a
 * finder registered through defineConsoleEPEC the list still opens, but nothing can be
 * transmitted.
 */
#include "edoc/dialogs/contingencia_epec.h"

#include "framework/forms/grid_marcacao.h"
#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/clausula_in.h"
#include "framework/routines/grid_export.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QHBoxLayout>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include <memory>
#include <stdexcept>

TF_eDocContingenciaEPEC* F_eDocContingenciaEPEC = nullptr;

namespace edoc {
namespace {
std::function<IConsoleResolveEPEC*()>& localizador() {
    static std::function<IConsoleResolveEPEC*()> f;
    return f;
}
}  // namespace

void defineConsoleEPEC(std::function<IConsoleResolveEPEC*()> localiza) { localizador() = std::move(localiza); }
// The finder runs on each call, so the answer follows the console that is open now. Calling an
// empty std::function would throw, hence the test; no finder and no open console both give null.
IConsoleResolveEPEC* consoleEPEC() { return localizador() ? localizador()() : nullptr; }

// The mode is compared in upper case, so "Normal" and "NORMAL" both pass; anything else gets the
// warning, and Abort leaves before a form is created.
void abreContingenciaEPEC(QWidget* console, const QString& descricaoModo) {
    if (descricaoModo.toUpper() != QLatin1String("NORMAL")) {
        MessageDlg(QString::fromUtf8("A forma de emissão deve estar no Modo Normal para realizar as transmissões. Por "
                                     "Favor Verifique"),
                   mtWarning, mbOK);
        Abort();
    }
    // The deleter goes through Free, so the form is destroyed when the function ends, also when
    // ShowModal throws.
    std::unique_ptr<TF_eDocContingenciaEPEC, void (*)(TF_eDocContingenciaEPEC*)> f(
        TForm::Create<TF_eDocContingenciaEPEC>(console), [](TF_eDocContingenciaEPEC* p) { p->Free(); });
    F_eDocContingenciaEPEC = f.get();
    f->ShowModal();
}

}  // namespace edoc

namespace {

// SEL starts at 1 for situations P, D and R, so these rows open already marked. P and R are listed
// by themselves; other situations appear only while their id is under key 2, which keeps a note
// visible after it leaves P or R. The OVER () sums repeat the same totals on each row, so any row
// can supply the counters: with situations A, R and P listed, QTD_AUTORIZADOS is 1, QTD_ERROS 2
// and QTD_TOTAL 3.
constexpr const char* kSqlNota = R"(/*PRG# 9038*/
SELECT CASE WHEN NF.SITUACAO IN ('P', 'D', 'R') THEN 1 ELSE 0 END SEL,
       NVL(M.CODIGO, '55') MODELO, NF.ESPECIE, NF.SERIE, NF.NUMERO_DOCUMENTO, NF.CATEGORIA, NF.ID_ENTIDADE_DEST,
       NF.DEST_NOME NOME_DEST, NF.DATA_EMISSAO, NF.DATA_SAIDA_ENTRADA, NF.VALOR_TOTAL, NF.ID_NOTA_FISCAL,
       NF.CHAVE_ACESSO_NFE CHAVE_ACESSO, NF.SITUACAO, NF.CODIGO_EMPRESA, NF.TIPO_DOCUMENTO, NF.FORMA_EMISSAO,
       NF.PESO_BRUTO, NF.ARQUIVO_NFE,
       SUBSTR(KARVO_NFE.DESCRICAO_SITUACAO(NF.SITUACAO), 1, 100) SITUACAO_NOTA,
       SUBSTR(KARVO_NFE.DESCRICAO_FORMA_EMISSAO(NF.FORMA_EMISSAO), 1, 100) MODO,
       ENT.CODIGO_ENTIDADE CODIGO_ENTIDADE_DEST, ENT.NOME RAZAO,
       NF.USUARIO_CRIACAO || ' ' || TO_CHAR(NF.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI:SS') CRIACAO,
       SUM(CASE WHEN NF.SITUACAO IN ('R', 'P') THEN 1 ELSE 0 END) OVER () QTD_ERROS,
       SUM(CASE WHEN NF.SITUACAO = 'A' THEN 1 ELSE 0 END) OVER () QTD_AUTORIZADOS,
       COUNT(*) OVER () QTD_TOTAL
  FROM KARVO_NFE.NOTA_FISCAL NF
  JOIN KARVO_VEN.ENTIDADE ENT ON ENT.ID_ENTIDADE = NF.ID_ENTIDADE_DEST
  LEFT JOIN KARVO_FIS.MODELO_DOCUMENTO_EFD M ON M.CODIGO_MODELO = NF.CODIGO_MODELO
 WHERE NF.FORMA_EMISSAO = 4
   AND (NF.SITUACAO IN ('P', 'R')
        OR NF.ID_NOTA_FISCAL IN (SELECT C.NUMERO FROM KARVO.CLAUSULA_IN C WHERE C.CHAVE = 2))
 ORDER BY NF.NUMERO_DOCUMENTO)";

const fw::GridColumn kColunas[] = {
    {"SEL", {""}, 28},
    {"MODELO", {"Mod."}, 40},
    {"ESPECIE", {"Esp."}, 40},
    {"SERIE", {"Serie "}, 40},
    {"NUMERO_DOCUMENTO", {"Documento"}, 80},
    {"ID_NOTA_FISCAL", {"Chave"}, 70},
    {"MODO", {"Modo "}, 150},
    {"SITUACAO_NOTA", {"Situação"}, 120},
    {"CODIGO_ENTIDADE_DEST", {"Destinatário"}, 90},
    {"NOME_DEST", {"Razão Social"}, 200},
    {"DATA_EMISSAO", {"Emissão"}, 95},
    {"DATA_SAIDA_ENTRADA", {"Saída/Entrada"}, 100},
    {"VALOR_TOTAL", {"Valor Total"}, 90},
    {"CATEGORIA", {"Categoria "}, 70},
    {"CRIACAO", {"Usuário Criação"}, 160},
    {"CHAVE_ACESSO", {"Chave de Acesso"}, 300},
};

TSpeedButton* botaoBarra(TF_DetailGrid5* f, const char* nome, const char* texto, QStyle::StandardPixmap icone) {
    return fw::speedButton(f->ToolBar1, nome, texto, icone);
}

}  // namespace

TF_eDocContingenciaEPEC::TF_eDocContingenciaEPEC(QWidget* owner) : TF_DetailGrid5(owner) {
    setObjectName("F_eDocContingenciaEPEC");
    setCaption(QString::fromUtf8("Documentos em Contingência EPEC não Autorizados"));
    B_Novo->setVisible(false);
    Novo1->setVisible(false);
    B_Grava->setCaption("&Transmitir");
    fw::caption(siLang_F_DetailGrid5, "B_Grava", {"&Transmitir", "&Transmitir", "&Transmit"});
    SpeedButton1 = botaoBarra(this, "SpeedButton1", "&Grava", QStyle::SP_DialogSaveButton);
    SpeedButton1->setVisible(false);  // the second binding of "&Transmitir"
    b_Resolver = botaoBarra(this, "b_Resolver", "&Resolver", QStyle::SP_BrowserReload);
    b_localiza = botaoBarra(this, "b_localiza", "&Localiza", QStyle::SP_FileDialogContentsView);
    b_Exportar = botaoBarra(this, "b_Exportar", "E&xportar", QStyle::SP_DriveFDIcon);
    SpeedButton2 = botaoBarra(this, "SpeedButton2", "&Sair", QStyle::SP_DialogCloseButton);
    SpeedButton2->setVisible(false);  // the second binding of "&Sair"
    ToolBar1->moveControl(B_Sair, -1);

    Q_Nota = new TQuery(this);
    Q_Nota->setObjectName("Q_Nota");
    Q_Nota->setDatabaseName("Data_Base");
    Q_Nota->SQL().setText(QString::fromUtf8(kSqlNota));
    Q_Nota->setCachedUpdates(true);  // the marks live in the cache only
    Q_Nota->AfterOpen = [this](TDataSet* d) { Q_NotaAfterOpen(d); };
    Q_Nota->AfterScroll = [this](TDataSet* d) { Q_NotaAfterScroll(d); };
    DS_Nota = new TDataSource(this);
    DS_Nota->setDataSet(Q_Nota);

    auto* corpo = new QWidget(this);
    auto* v = new QVBoxLayout(corpo);
    v->setContentsMargins(8, 6, 8, 8);
    auto* contadores = new QHBoxLayout;
    const auto contador = [&](TLabel*& valor, const char* nome, const char* rotulo) {
        contadores->addWidget(fw::label(corpo, (std::string("Label_") + nome).c_str(), rotulo));
        valor = new TLabel(corpo);
        valor->setObjectName(QLatin1String(nome));
        QFont negrito = valor->font();
        negrito.setBold(true);
        valor->setFont(negrito);
        contadores->addWidget(valor);
        contadores->addSpacing(24);
    };
    contador(lblTransmQTD, "lblTransmQTD", "Documentos Enviados:");
    contador(lblAutorizadosQTD, "lblAutorizadosQTD", "Autorizados:");
    contador(lblErrosQTD, "lblErrosQTD", "Com Erro:");
    contadores->addStretch(1);
    v->addLayout(contadores);
    DBGrid1 = new TDBGrid(corpo);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setDataSource(DS_Nota);
    fw::addColumns(DBGrid1, kColunas);
    fw::colunasComMarcacao(DBGrid1, QStringLiteral("SEL"));
    v->addWidget(DBGrid1, 3);
    auto* selecao = new QHBoxLayout;
    b_SelecionarTodos = new TBitBtn(corpo, "Selecionar Todos");
    b_SelecionarTodos->setObjectName("b_SelecionarTodos");
    b_DesmarcarTodos = new TBitBtn(corpo, "Desmarcar Todos");
    b_DesmarcarTodos->setObjectName("b_DesmarcarTodos");
    b_InverterSelecao = new TBitBtn(corpo, QString::fromUtf8("Inverter Seleção"));
    b_InverterSelecao->setObjectName("b_InverterSelecao");
    for (TBitBtn* b : {b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao}) selecao->addWidget(b);
    selecao->addStretch(1);
    v->addLayout(selecao);
    GroupBoxProgresso = new TGroupBox(corpo, "Progresso");
    GroupBoxProgresso->setObjectName("GroupBoxProgresso");
    auto* p = new QVBoxLayout(GroupBoxProgresso);
    RichProgresso = new QTextEdit(GroupBoxProgresso);
    RichProgresso->setObjectName("RichProgresso");
    RichProgresso->setReadOnly(true);
    p->addWidget(RichProgresso);
    v->addWidget(GroupBoxProgresso, 2);
    fw::layoutOf(this)->addWidget(corpo, 1);

    SpeedButton1->OnClick = [this](QObject* s) { B_GravaClick(s); };
    SpeedButton2->OnClick = [this](QObject* s) { B_SairClick(s); };
    b_Resolver->OnClick = [this](QObject* s) { b_ResolverClick(s); };
    b_localiza->OnClick = [this](QObject* s) { b_localizaClick(s); };
    b_Exportar->OnClick = [this](QObject* s) { b_ExportarClick(s); };
    b_SelecionarTodos->OnClick = [this](QObject*) { MarcaNotas(1); };
    b_DesmarcarTodos->OnClick = [this](QObject*) { MarcaNotas(0); };
    b_InverterSelecao->OnClick = [this](QObject*) { MarcaNotas(2); };

    // The NF-e handled while this dialog lives stay listed.
    LimpaClausulaIn(2);
    resize(980, 620);
}

TF_eDocContingenciaEPEC::~TF_eDocContingenciaEPEC() {
    // Clears the global only if it still points here, so destroying one instance cannot drop the
    // pointer to another.
    if (F_eDocContingenciaEPEC == this) F_eDocContingenciaEPEC = nullptr;
}

void TF_eDocContingenciaEPEC::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    Q_Nota->Close();
    Q_Nota->Open();
}

void TF_eDocContingenciaEPEC::mostraEnviados() {
    const int total = Q_Nota->Active() && !Q_Nota->IsEmpty() ? Q_Nota->FieldByName("QTD_TOTAL")->AsInteger() : 0;
    lblTransmQTD->setText(QString::number(qtdEnvio) + QStringLiteral(" / ") + QString::number(total));
}

void TF_eDocContingenciaEPEC::Q_NotaAfterOpen(TDataSet* d) {
    // An empty result has no row to carry the window sums, so the counters are set to 0 here
    // instead of read.
    const bool vazio = d->IsEmpty();
    mostraEnviados();
    lblAutorizadosQTD->setText(vazio ? QStringLiteral("0") : d->FieldByName("QTD_AUTORIZADOS")->AsString());
    lblErrosQTD->setText(vazio ? QStringLiteral("0") : d->FieldByName("QTD_ERROS")->AsString());
}

// While sending, each scroll counts as one more document, as the console walks this same query.
// The cap keeps extra scrolls from passing the total: with 3 rows listed, a fourth scroll still
// shows 3 / 3. Outside a transmission the count stays as it was and is only redrawn.
void TF_eDocContingenciaEPEC::Q_NotaAfterScroll(TDataSet* d) {
    if (vEnviandoSefaz) {
        ++qtdEnvio;
        const int total = d->IsEmpty() ? 0 : d->FieldByName("QTD_TOTAL")->AsInteger();
        if (qtdEnvio > total) qtdEnvio = total;
    }
    mostraEnviados();
}

// Writes SEL on each listed row, then returns to the first. With 2 each mark flips: 1 becomes 0,
// and anything else becomes 1. The marks last until the query is closed; the next opening, by
// "&Localiza" for example, computes SEL from the situation again.
void TF_eDocContingenciaEPEC::MarcaNotas(int valor) {
    if (!Q_Nota->Active()) Q_Nota->Open();
    // This walk scrolls through the whole list, so the flag is lowered to keep Q_NotaAfterScroll
    // from counting rows as sent; both exits put the old value back.
    const bool enviando = std::exchange(vEnviandoSefaz, false);
    Q_Nota->DisableControls();
    try {
        for (Q_Nota->First(); !Q_Nota->Eof(); Q_Nota->Next()) {
            Q_Nota->Edit();
            TField* sel = Q_Nota->FieldByName("SEL");
            sel->setValue(valor == 2 ? (sel->AsInteger() != 1 ? 1 : 0) : valor);
            Q_Nota->Post();
        }
        Q_Nota->First();
    } catch (...) {
        Q_Nota->EnableControls();
        vEnviandoSefaz = enviando;
        throw;
    }
    Q_Nota->EnableControls();
    vEnviandoSefaz = enviando;
}

void TF_eDocContingenciaEPEC::b_localizaClick(QObject*) {
    Q_Nota->Close();
    Q_Nota->Open();
}

void TF_eDocContingenciaEPEC::b_ExportarClick(QObject*) {
    if (Q_Nota->Active() && !Q_Nota->IsEmpty()) ExportaGridExcel(*DBGrid1);
}

void TF_eDocContingenciaEPEC::B_GravaClick(QObject*) { ProcessaNotasEPEC(false); }
void TF_eDocContingenciaEPEC::b_ResolverClick(QObject*) { ProcessaNotasEPEC(true); }

void TF_eDocContingenciaEPEC::log(const QString& texto, const QColor& cor) {
    QTextCharFormat formato;
    formato.setForeground(cor);
    formato.setFontWeight(cor == QColor(Qt::black) ? QFont::Normal : QFont::Bold);
    QTextCursor c(RichProgresso->document());
    c.movePosition(QTextCursor::End);
    if (!RichProgresso->document()->isEmpty()) c.insertBlock();
    c.insertText(texto, formato);
    RichProgresso->setTextCursor(c);
}

// Replaces the progress text with the console's log as plain text. The whole copy takes the
// source's current colour and weight, so colours of single lines do not carry over; without a
// source the panel is just left empty.
void TF_eDocContingenciaEPEC::CopiaLogConsole(QTextEdit* origem) {
    RichProgresso->clear();
    if (!origem) return;
    RichProgresso->setTextColor(origem->textColor());
    RichProgresso->setFontWeight(origem->fontWeight());
    RichProgresso->insertPlainText(origem->toPlainText());
    RichProgresso->setFocus();
}

// Rebuilds one NF-e and its items from the source note through database routines, in one
// transaction, so a failure undoes both and reaches the caller. Replication mode is enabled first
// and disabled again after success and after a std::exception. When the id has no row, nothing is
// regenerated.
void TF_eDocContingenciaEPEC::RegeraNFe(double p_id_nota_fiscal) {
    TDatabase* db = TDatabase::FindDatabase("Data_Base");
    hostdb::Session& s = *db->Handle();
    const hostdb::Params id{{QStringLiteral("p_id_nota_fiscal"), p_id_nota_fiscal}};
    try {
        s.execute(QStringLiteral("BEGIN KARVO.PKG_RPL.ENABLE_REPLICATION_MODE; END;"));
        // A transaction already open on this database is joined, not nested, and the Commit below
        // ends it too.
        if (!db->InTransaction()) db->StartTransaction();
        auto n = s.prepare(QStringLiteral("SELECT NVL(SEQUENCIAL_NOTA, SEQUENCIAL_NOTA_SAIDA), ORIGEM"
                                          "  FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :p_id_nota_fiscal"));
        n->bind(QStringLiteral("p_id_nota_fiscal"), p_id_nota_fiscal);
        n->execute();
        if (n->next()) {
            const QVariant nota = n->value(0), origem = n->value(1);
            n.reset();
            s.execute(QStringLiteral("BEGIN KARVO_NFE.PKG_NOTA_FISCAL.GERAR_NFE(:nota, :origem, 1); END;"),
                      {{QStringLiteral("nota"), nota}, {QStringLiteral("origem"), origem}});
            // The items of the source note, as the routine reads them for the NF-e row.
            s.execute(QStringLiteral("BEGIN KARVO_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE(:p_id_nota_fiscal); END;"), id);
        }
        db->Commit();
        s.execute(QStringLiteral("BEGIN KARVO.PKG_RPL.DISABLE_REPLICATION_MODE; END;"));
    } catch (const std::exception& e) {
        if (db->InTransaction()) db->Rollback();
        // An error from this clean-up is dropped so that the first one, which explains the
        // failure, is what gets rethrown below.
        try {
            s.execute(QStringLiteral("BEGIN KARVO.PKG_RPL.DISABLE_REPLICATION_MODE; END;"));
        } catch (const std::exception&) {
        }
        throw std::runtime_error(e.what());
    }
}

// Runs one transmission: collects the marked notes under keys 1 and 2, regenerating each first
// when regerar is true, then lets the console work through Q_Nota and copies its log. An error in
// RegeraNFe ends the run before the console is called, yet notes regenerated earlier stay
// committed: if the third of five fails, the first two keep their new NF-e.
void TF_eDocContingenciaEPEC::ProcessaNotasEPEC(bool regerar) {
    IConsoleResolveEPEC* console = edoc::consoleEPEC();
    if (!console) {
        MessageDlg(QString::fromUtf8("Os documentos em contingência EPEC são transmitidos pelo Gerenciador e-Doc do "
                                     "Manager. Abra esta tela pelo Manager eDoc para transmiti-los."),
                   mtWarning, mbOK);
        Abort();
    }
    for (TSpeedButton* b : {B_Grava, SpeedButton1, b_Resolver}) b->setEnabled(false);
    vEnviandoSefaz = true;
    // The destructor restores buttons and flag on each way out, exceptions included; a flag left
    // on would make plain scrolling count as sending.
    struct Fim {
        TF_eDocContingenciaEPEC* f;
        ~Fim() {
            for (TSpeedButton* b : {f->B_Grava, f->SpeedButton1, f->b_Resolver}) b->setEnabled(true);
            f->vEnviandoSefaz = false;
            f->RichProgresso->setFocus();
        }
    } fim{this};
    if (!Q_Nota->Active()) Q_Nota->Open();
    Q_Nota->First();
    // Key 1 holds just this run's notes and is emptied first; key 2 is left alone, because it
    // collects notes over the dialog's lifetime.
    LimpaClausulaIn(1);
    LimpaClausulaIn(10);
    for (Q_Nota->First(); !Q_Nota->Eof(); Q_Nota->Next()) {
        if (Q_Nota->FieldByName("SEL")->AsInteger() != 1) continue;
        const double idNota = Q_Nota->FieldByName("ID_NOTA_FISCAL")->AsFloat();
        if (regerar) RegeraNFe(idNota);
        InsereClausulaIn(1, idNota);
        InsereClausulaIn(2, idNota);
    }
    // The collecting loop scrolled with vEnviandoSefaz set and raised the counter, so it is reset
    // here, before the console's walk.
    qtdEnvio = 0;
    RichProgresso->clear();
    log(QStringLiteral("Aguarde o processamento em vermelho"), Qt::red);
    RichProgresso->setFocus();
    TQuery* selecionadas = console->nfeSelecionada();
    // The console's own query is reopened to pick up the ids just stored under key 1; a console
    // that returns null here is accepted.
    if (selecionadas) {
        selecionadas->Close();
        selecionadas->Open();
    }
    // The loop above ended at Eof and the console starts from the current row, so the cursor has
    // to go back first.
    Q_Nota->First();
    console->resolverNFeFacade(Q_Nota);
    // CopiaLogConsole clears the panel, so the red waiting line disappears and the closing line
    // must be added afterwards.
    CopiaLogConsole(console->painelLog());
    log(QString::fromUtf8("Processo Concluído"), Qt::black);
}
