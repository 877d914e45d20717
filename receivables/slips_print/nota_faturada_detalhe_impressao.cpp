/*
 * Lists the notes of a shipment, or one manual invoice, in a grid and prints the slips of the
 * selected notes by one of two ways. The caller opens the list with AbreRomaneio or AbreNotaAvulsa
 * before the form is shown; FormShow then reads the company's settings, selects every row and
 * decides which print button can be used. Both print buttons turn the selection into an SQL filter
 * through coletaNotas and filtroNotas. The matrix way hands one filtered query to the bank's own
 * routine, while the laser way walks the titles one by one, numbers each and queues it in a batch.
 * Both reopen the note list once printing has started, also after a failure.
 */
#include "receivables/slips_print/nota_faturada_detalhe_impressao.h"

#include "receivables/slips/faixa_nosso_numero.h"
#include "receivables/slips/mensagem_nosso_numero.h"
#include "receivables/slips_generation/armazenamento_boleto.h"
#include "receivables/slips_print/boleto_laser.h"
#include "receivables/slips_print/rotina_boleto_matricial.h"
#include "receivables/slips_print/sql_impressao_boleto.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/bank_slips.h"
#include "framework/routines/clausula_in.h"
#include "framework/routines/print_routines.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global.h"

#include <data/data.h>
#include <data/format.h>
#include <hostdb/hostdb.h>
#include <textprint/rdprint.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QApplication>
#include <QGridLayout>
#include <QStyle>
#include <QVBoxLayout>

using namespace receivables::slips;
using namespace receivables::slips_print;

// Points to the instance created last; the constructor sets it and the destructor clears it.
TF_Nota_Faturada_Detalhe_Impressao* F_Nota_Faturada_Detalhe_Impressao = nullptr;

namespace {

// The session belongs to the shared data module, so it is borrowed here and must not be freed.
// DataModule_Library has to exist before anything on this screen touches the database.
hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

QString utf8(const char* t) { return QString::fromUtf8(t); }

// Builds a closed query owned by dono, which frees it. Callers set the parameters and open it when
// they need it.
TQuery* consulta(QObject* dono, const char* nome, const QString& sql) {
    auto* q = new TQuery(dono);
    q->setObjectName(QLatin1String(nome));
    q->setDatabaseName(QStringLiteral("Data_Base"));
    q->SQL().setText(sql);
    return q;
}

Registro copia(const TQuery* q) { return Registro::CopiaDe(q); }

TNumEdit* numero(QWidget* pai, const char* nome, int largura) {
    auto* e = new TNumEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setDecimals(0);
    e->setFixedWidth(largura);
    return e;
}

// Whether the manual-invoice list lives (it may belong to another library).
bool listaNotaAvulsaExiste() {
    for (QWidget* w : QApplication::allWidgets())
        if (w->inherits("TF_Nota_Avulsa")) return true;
    return false;
}

// Shows the text and leaves through the exception that Abort throws, so code after a call does not
// run. Anything that must be restored, such as the note list, has to be restored before calling
// it.
[[noreturn]] void erro(const QString& texto) {
    MessageDlg(texto, mtError, mbOK);
    Abort();
}

}  // namespace

TF_Nota_Faturada_Detalhe_Impressao::TF_Nota_Faturada_Detalhe_Impressao(QWidget* owner) : TFilter(owner) {
    setObjectName(QStringLiteral("F_Nota_Faturada_Detalhe_Impressao"));
    setCaption(QStringLiteral("Detalhe Nota Faturada"));
    F_Nota_Faturada_Detalhe_Impressao = this;
    RegistraRotinasBoleto();
    // Decided once, at construction: it picks the manual-invoice SQL for both print buttons for
    // the whole life of the form, even if that list is closed later.
    avulsa_ = listaNotaAvulsaExiste();

    b_Sair = fw::speedButton(ToolBar1, "b_Sair", "&Sair", QStyle::SP_DialogCloseButton);
    b_imprime = fw::speedButton(ToolBar1, "b_imprime", "&Imprimir", QStyle::SP_FileDialogDetailedView);
    B_ImpressaoLaser = fw::speedButton(ToolBar1, "B_ImpressaoLaser", utf8("Impressão a &Laser"), QStyle::SP_DriveFDIcon);
    b_Sair->OnClick = [this](QObject* s) { b_SairClick(s); };
    b_imprime->OnClick = [this](QObject* s) { b_imprimeClick(s); };
    B_ImpressaoLaser->OnClick = [this](QObject* s) { B_ImpressaoLaserClick(s); };

    auto* corpo = new QWidget(this);
    auto* v = new QVBoxLayout(corpo);
    DBGrid1 = new TDBGrid(corpo);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    // Multi-select is what fills SelectedRows, from which coletaNotas takes the notes to print.
    DBGrid1->setOptions(DBGrid1->Options() | dgMultiSelect | dgRowSelect);
    DS_Nota = new TDataSource(this);
    DS_Nota->setObjectName(QStringLiteral("DS_Nota"));
    DBGrid1->setDataSource(DS_Nota);
    struct Col {
        const char* campo;
        const char* titulo;
        int largura;
    };
    for (const Col& c : {Col{"nota_saida", "Nota", 70}, Col{"data_emissao", "Emissão", 80},
                         Col{"valor_total", "Valor Total", 95}, Col{"codigo_banco", "Banco", 50},
                         Col{"razao_social", "Cliente", 190}, Col{"cgc", "CNPJ", 130}, Col{"descricao", "Cidade", 120},
                         Col{"uf", "UF", 30}, Col{"situacao", "Situação", 70}}) {
        TColumn* col = DBGrid1->Columns.Add();
        col->setFieldName(QLatin1String(c.campo));
        col->setTitleCaption(utf8(c.titulo));
        col->setWidth(c.largura);
    }
    v->addWidget(DBGrid1, 1);
    CheckBox1 = new TCheckBox(corpo);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setCaption(QStringLiteral("Selecionar Todos"));
    CheckBox1->OnClick = [this](QObject* s) { CheckBox1Click(s); };
    v->addWidget(CheckBox1);

    auto* g = new QGridLayout;
    CurrencyEdit1 = numero(corpo, "CurrencyEdit1", 70);
    CurrencyEdit1->OnExit = [this](QObject* s) { CurrencyEdit1Exit(s); };
    CurrencyEdit1->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { CurrencyEdit1KeyDown(s, k, m); };
    b_banco = new TSpeedButton(corpo, QStringLiteral("..."));
    b_banco->setObjectName(QStringLiteral("b_banco"));
    b_banco->setFixedWidth(24);
    b_banco->OnClick = [this](QObject* s) { b_bancoClick(s); };
    Label5 = fw::label(corpo, "Label5", "<Todos>");
    g->addWidget(fw::label(corpo, "Label1", "Banco"), 0, 0);
    g->addWidget(CurrencyEdit1, 0, 1);
    g->addWidget(b_banco, 0, 2);
    g->addWidget(Label5, 0, 3, 1, 3);
    AdrockDateTimeEdit1 = new TDateEdit(corpo);
    AdrockDateTimeEdit1->setObjectName(QStringLiteral("AdrockDateTimeEdit1"));
    AdrockDateTimeEdit1->setFixedWidth(110);
    g->addWidget(fw::label(corpo, "Label2", "Data Base"), 1, 0);
    g->addWidget(AdrockDateTimeEdit1, 1, 1, 1, 3, Qt::AlignLeft);
    boleto_1 = numero(corpo, "boleto_1", 110);
    boleto_2 = numero(corpo, "boleto_2", 110);
    g->addWidget(fw::label(corpo, "Label3", "Nro. 1º Boleto"), 2, 0);
    g->addWidget(boleto_1, 2, 1, 1, 3, Qt::AlignLeft);
    g->addWidget(fw::label(corpo, "Label4", "Confirme Nro. 1º Boleto"), 2, 4);
    g->addWidget(boleto_2, 2, 5, Qt::AlignLeft);
    g->setColumnStretch(6, 1);
    v->addLayout(g);
    fw::layoutOf(this)->addWidget(corpo, 1);
    resize(900, 460);

    // The matrix routines receive this printer from b_imprimeClick, with its page already set to
    // 24 lines of 82 columns at 12 characters per inch.
    RDprint = new TRDprint(this);
    RDprint->setObjectName(QStringLiteral("RDprint"));
    RDprint->Titulo = QStringLiteral("Boletos");
    RDprint->TamanhoQteLinhas = 24;
    RDprint->TamanhoQteColunas = 82;
    RDprint->FonteTamanhoPadrao = textprint::Pitch::S12cpp;

    // Q_Nota is the list query behind the grid. Q_NotaRurezadu and Q_Nota_Avulsa only hold
    // alternative SQL: the Abre methods copy their text into Q_Nota, so the grid's data source
    // never changes.
    Q_Nota = consulta(this, "Q_Nota", SqlNota());
    Q_NotaRurezadu = consulta(this, "Q_NotaRurezadu", SqlNotaRurezadu());
    Q_Nota_Avulsa = consulta(this, "Q_Nota_Avulsa", SqlNotaAvulsa());
    Q_Impressao_Boleto = consulta(this, "Q_Impressao_Boleto", SqlImpressaoBoleto());
    Q_Impressao_Boleto_Avulsa = consulta(this, "Q_Impressao_Boleto_Avulsa", SqlImpressaoBoletoAvulsa());
    Q_Impressao_Boleto_Laser = consulta(this, "Q_Impressao_Boleto_Laser", SqlBoletoLaser());
    Q_Impressao_Boleto_Avulsa_Laser = consulta(this, "Q_Impressao_Boleto_Avulsa_Laser", SqlBoletoAvulsoLaser());
    Q_SequenciaBoleto = consulta(this, "Q_SequenciaBoleto", utf8(kSqlSequenciaBoleto));
    Q_Indice = consulta(this, "Q_Indice", utf8(kSqlIndice));
    Q_Parametros = consulta(this, "Q_Parametros", utf8(kSqlParametros));
    Q_ParametrosFinanceiro = consulta(this, "Q_ParametrosFinanceiro", utf8(kSqlParametrosFinanceiro));
    Q_DadosCedente = consulta(this, "Q_DadosCedente", utf8(kSqlDadosCedente));
    Q_AgenciaBoleto = consulta(this, "Q_AgenciaBoleto", utf8(kSqlAgenciaBoleto));
    Q_Observacao_Banco = consulta(this, "Q_Observacao_Banco", utf8(kSqlObservacaoBanco));
    DS_Nota->setDataSet(Q_Nota);
    Q_Nota->AfterOpen = [this](TDataSet* d) { Q_NotaAfterOpen(d); };

    fw::captions(siLang_Filter,
                 {{"F_Nota_Faturada_Detalhe_Impressao",
                   {"Detalhe Nota Faturada", "Detalle Nota Facturada", "Invoiced Note Detail"}},
                  {"b_Sair", {"&Sair", "&Salir", "&Exit"}},
                  {"b_imprime", {"&Imprimir", "&Imprimir", "&Print"}},
                  {"B_ImpressaoLaser", {"Impressão a &Laser", "Impresión a &Láser", "&Laser Printing"}},
                  {"CheckBox1", {"Selecionar Todos", "Seleccionar Todos", "Select All"}},
                  {"Label1", {"Banco", "Banco", "Bank"}},
                  {"Label2", {"Data Base", "Fecha Base", "Base Date"}},
                  {"Label3", {"Nro. 1º Boleto", "Nro. 1º Boleto", "1st Slip No."}},
                  {"Label4", {"Confirme Nro. 1º Boleto", "Confirme Nro. 1º Boleto", "Confirm 1st Slip No."}}});

    // FormCreate
    Empresa = 0;
    // The base texts are saved before any filter is added. Each print rebuilds its SQL from them,
    // so the note filter of one run does not pile up on the next.
    sql_impressao_boleto = avulsa_ ? Q_Impressao_Boleto_Avulsa->SQL().Text() : Q_Impressao_Boleto->SQL().Text();
    sql_boleto_laser = Q_Impressao_Boleto_Laser->SQL().Text();
    sql_boleto_avulso = Q_Impressao_Boleto_Avulsa_Laser->SQL().Text();
}

TF_Nota_Faturada_Detalhe_Impressao::~TF_Nota_Faturada_Detalhe_Impressao() {
    // The pointer is cleared only while it still means this form; a second instance may have
    // replaced it, and that one must stay reachable.
    if (F_Nota_Faturada_Detalhe_Impressao == this) F_Nota_Faturada_Detalhe_Impressao = nullptr;
}

// Enables the base date only when Q_Indice finds a row for this shipment or note, and then
// proposes the server's date instead of the workstation's. Without a row the edit is disabled and
// its date is left as it was.
void TF_Nota_Faturada_Detalhe_Impressao::indice(const QString& nota, const QVariant& romaneio,
                                                const QVariant& sequencialNotaSaida) {
    Q_Indice->Close();
    Q_Indice->ParamByName(QStringLiteral("sequencial_romaneio"))->setValue(romaneio);
    Q_Indice->ParamByName(QStringLiteral("nota"))->setValue(nota);
    Q_Indice->ParamByName(QStringLiteral("sequencial_nota_saida"))->setValue(sequencialNotaSaida);
    Q_Indice->Open();
    const bool comIndice = !Q_Indice->IsEmpty();
    Q_Indice->Close();
    AdrockDateTimeEdit1->setEnabled(comIndice);
    if (comIndice) AdrockDateTimeEdit1->setDate(DataHoraServidor().date());
}

// Opens the shipment with the standard list first, because the fields that tell whether it has
// commission agents come from that result. The first row decides for the whole shipment. An empty
// result keeps the standard list.
void TF_Nota_Faturada_Detalhe_Impressao::AbreRomaneio(const QVariant& romaneio) {
    Q_Nota->Close();
    Q_Nota->ParamByName(QStringLiteral("romaneio"))->setValue(romaneio);
    Q_Nota->Open();
    // Shipments with commission agents list their notes by the note's client.
    const bool comissionados =
        !Q_Nota->IsEmpty() && (Q_Nota->FieldByName(QStringLiteral("rurezadu"))->AsFloat() > 0 ||
                               Q_Nota->FieldByName(QStringLiteral("distribuir"))->AsString() == QLatin1String("C"));
    if (comissionados) {
        Q_Nota->Close();
        // The replaced text stays in Q_Nota, so reabreNota later runs this same list again.
        Q_Nota->SQL().setText(Q_NotaRurezadu->SQL().Text());
        Q_Nota->ParamByName(QStringLiteral("romaneio"))->setValue(romaneio);
        Q_Nota->Open();
    }
    // The key that does not apply is passed as 0: the note here, the shipment in AbreNotaAvulsa.
    indice(QStringLiteral("F"), romaneio, 0);
}

void TF_Nota_Faturada_Detalhe_Impressao::AbreNotaAvulsa(const QVariant& sequencialNotaSaida) {
    Q_Nota->Close();
    Q_Nota->SQL().setText(Q_Nota_Avulsa->SQL().Text());
    Q_Nota->ParamByName(QStringLiteral("sequencial_nota_saida"))->setValue(sequencialNotaSaida);
    Q_Nota->Open();
    indice(QStringLiteral("A"), 0, sequencialNotaSaida);
}

void TF_Nota_Faturada_Detalhe_Impressao::FormShow(QObject* Sender) {
    TFilter::FormShow(Sender);
    const QVariant metodo = sessao().scalar(QStringLiteral("SELECT /*PRG# 4493*/ calculo_faturamento FROM karvo.config_karvo"));
    Metodo_Faturamento = data::isNullValue(metodo) ? QString() : data::variantToString(metodo);
    Calculo_Mora = data::variantToString(RetornaConfiguracao(QStringLiteral("calculo_mora")));
    Calculo_Multa = data::variantToString(RetornaConfiguracao(QStringLiteral("calculo_multa")));

    // Empresa 0 stands for the current company; a caller that wants another one sets it before
    // showing the form.
    const double empresa = Empresa == 0 ? EmpresaAtual().toDouble() : Empresa;
    const QVariant laser = sessao().scalar(
        QStringLiteral("SELECT /*PRG# 4493*/ IMPRIME_BOLETO_LASER FROM KARVO_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :E"),
        {{QStringLiteral("E"), empresa}});
    // A missing parameter row or a null counts as 0, the matrix way. With 1 the laser button shows
    // and the matrix button is disabled.
    const int imprimeLaser = data::isNullValue(laser) ? 0 : int(data::variantToInt(laser));
    B_ImpressaoLaser->setVisible(imprimeLaser == 1);
    b_imprime->setEnabled(imprimeLaser != 1);
    // The print methods choose between the CLAUSULA_IN table and a literal list by this value, so
    // it has to be read before either button is used.
    RamoAtividade = RamoAtividadeEmpresa(empresa);

    selecionaTodos();
    if (Q_Nota->Active() && !Q_Nota->IsEmpty())
        CurrencyEdit1->setValue(Q_Nota->FieldByName(QStringLiteral("codigo_banco"))->Value());
    else
        CurrencyEdit1->setValue(0);
    // Setting the value from code does not leave the edit, so the exit handler is called by hand
    // to refresh the bank name beside it.
    CurrencyEdit1Exit(CurrencyEdit1);

    // Both slip number edits are handled together, so the number and its confirmation start equal.
    auto edita = [this](bool sim, const QVariant& valor) {
        for (TNumEdit* e : {boleto_1, boleto_2}) {
            e->setEnabled(sim);
            e->setColor(sim ? clWindow : clBtnFace);
            e->setValue(valor);
        }
    };
    if (imprimeLaser != 0) {
        edita(false, 0);
    } else {
        // Proposes the number after that of the title Q_SequenciaBoleto returns: a title numbered
        // 1500 gives 1501 in both edits. When there is no such title, or it has no number, the
        // edits stay as they were.
        Q_SequenciaBoleto->Close();
        Q_SequenciaBoleto->Open();
        const QVariant titulo = Q_SequenciaBoleto->Fields(0)->Value();
        Q_SequenciaBoleto->Close();
        if (!data::isNullValue(titulo)) {
            const QVariant proximo = sessao().scalar(
                QStringLiteral("SELECT /*PRG# 4493*/ NUMERO_TITULO_BANCO + 1 FROM KARVO_FIN.TITULO_RECEBER "
                               "WHERE SEQUENCIAL_TITULO_RECEBER = :T"),
                {{QStringLiteral("T"), titulo}});
            if (!data::isNullValue(proximo)) edita(true, proximo);
        }
    }
    CurrencyEdit1->setFocus();
}

// Runs after every opening, because the list is closed and reopened and its SQL may change, which
// can rebuild the fields. FindField lets a list without valor_total pass.
void TF_Nota_Faturada_Detalhe_Impressao::Q_NotaAfterOpen(TDataSet*) {
    if (TField* f = Q_Nota->FindField(QStringLiteral("valor_total"))) f->setDisplayFormat(QStringLiteral("###,###,##0.00"));
}

// The grid marks only the current row, so the cursor has to visit every row. The controls are
// disabled meanwhile to keep the grid from following, and the cursor ends on the first row.
void TF_Nota_Faturada_Detalhe_Impressao::selecionaTodos() {
    if (!Q_Nota->Active()) return;
    Q_Nota->DisableControls();
    DBGrid1->SelectedRows.Clear();
    for (Q_Nota->First(); !Q_Nota->Eof(); Q_Nota->Next()) DBGrid1->SelectedRows.setCurrentRowSelected(true);
    Q_Nota->First();
    Q_Nota->EnableControls();
}

void TF_Nota_Faturada_Detalhe_Impressao::CheckBox1Click(QObject*) { selecionaTodos(); }

// Shows the name of the typed bank. An empty edit counts as 0, which means all banks;
// b_imprimeClick accepts that, B_ImpressaoLaserClick refuses it.
void TF_Nota_Faturada_Detalhe_Impressao::CurrencyEdit1Exit(QObject*) {
    const double codigo = CurrencyEdit1->Value().toDouble();
    if (codigo != 0)
        Label5->setText(data::variantToString(
            BuscaCampo(QStringLiteral("KARVO_FIN.BANCO"), QStringLiteral("Nome"), QStringLiteral("Codigo_Banco"), {},
                       qlonglong(codigo))));
    else
        Label5->setText(QStringLiteral("<Todos>"));
}

void TF_Nota_Faturada_Detalhe_Impressao::CurrencyEdit1KeyDown(QObject*, int& Key, Qt::KeyboardModifiers) {
    if (Key == Qt::Key_F3) b_banco->Click();
}

void TF_Nota_Faturada_Detalhe_Impressao::b_bancoClick(QObject*) {
    CurrencyEdit1->setFocus();
    F_PesquisaGlobal->Query->SQL().setText(
        utf8("SELECT /*PRG# 4493*/ Codigo_Banco \"Código\", Nome \"Nome\" FROM KARVO_FIN.BANCO "
             " WHERE nome like :wordsearch "));
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant v = F_PesquisaGlobal->Open();
    // Leaving the search without a choice keeps the bank and its name as they were.
    if (data::isNullValue(v)) return;
    CurrencyEdit1->setValue(v);
    CurrencyEdit1Exit(CurrencyEdit1);
}

void TF_Nota_Faturada_Detalhe_Impressao::b_SairClick(QObject*) { Close(); }

// Gathers the selected notes where filtroNotas will look for them: rows of KARVO.CLAUSULA_IN under
// key 0 for FRIG and SOAP, otherwise the text clausula_in. Both stores are emptied first, so notes
// of an earlier run cannot enter this one. It moves the cursor of Q_Nota to the last selected row.
void TF_Nota_Faturada_Detalhe_Impressao::coletaNotas() {
    clausula_in.clear();
    LimpaClausulaIn(0);
    const bool tabela = RamoAtividade == QLatin1String("FRIG") || RamoAtividade == QLatin1String("SOAP");
    for (int i = 0; i < DBGrid1->SelectedRows.Count(); ++i) {
        Q_Nota->GotoBookmark(DBGrid1->SelectedRows[i]);
        // Numbers only reach the SQL.
        const qlonglong nota = qlonglong(Q_Nota->FieldByName(QStringLiteral("sequencial_nota_saida"))->AsFloat());
        if (tabela)
            InsereClausulaIn(0, double(nota));
        else
            clausula_in += (clausula_in.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(nota);
    }
}

// Must test the same two values as coletaNotas, or it would read the store that was not filled.
// Notes 10 and 12 give "coluna in (10,12) ". With nothing selected the list becomes NULL, which
// matches no row and keeps the SQL valid.
QString TF_Nota_Faturada_Detalhe_Impressao::filtroNotas(const QString& coluna) const {
    if (RamoAtividade == QLatin1String("FRIG") || RamoAtividade == QLatin1String("SOAP"))
        return coluna + QStringLiteral(" in ( SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = 0) ");
    return coluna + QStringLiteral(" in (") + (clausula_in.isEmpty() ? QStringLiteral("NULL") : clausula_in) +
           QStringLiteral(") ");
}

// Runs the list again with its current SQL and parameters, so the grid shows what printing changed
// in the database.
void TF_Nota_Faturada_Detalhe_Impressao::reabreNota() {
    Q_Nota->Close();
    Q_Nota->Open();
}

void TF_Nota_Faturada_Detalhe_Impressao::b_imprimeClick(QObject*) {
    clausula_in.clear();
    LimpaClausulaIn(0);
    const double primeiro = boleto_1->Value().toDouble();
    if (primeiro == 0) erro(utf8("Digite o número do primeiro boleto!"));
    // A mismatch clears both edits, so the user has to type the number twice again.
    if (primeiro != boleto_2->Value().toDouble()) {
        MessageDlg(utf8("Número do boleto não confere! Digite novamente!"), mtWarning, mbOK);
        boleto_1->setValue(QVariant());
        boleto_2->setValue(QVariant());
        boleto_1->setFocus();
        Abort();
    }
    const bool tabela = RamoAtividade == QLatin1String("FRIG") || RamoAtividade == QLatin1String("SOAP");
    // The mask pads to at least 11 digits but does not cut longer numbers: 123456 becomes
    // 00000123456 and passes, while 123456789012 keeps its 12 digits and is refused.
    if (tabela && FormatFloat(QStringLiteral("00000000000"), primeiro).size() != 11)
        erro(utf8("Número de Boleto inválido!"));

    coletaNotas();
    // The routine of the edit's bank, which also filters the query; with all
    // banks, the one bank of the selected notes.
    banco = CurrencyEdit1->Value().toDouble();
    if (banco == 0) {
        // The set keeps distinct banks: notes of banks 1, 1 and 237 give two entries and stop the
        // run, since a single routine prints the whole selection.
        QSet<double> bancos;
        for (int i = 0; i < DBGrid1->SelectedRows.Count(); ++i) {
            Q_Nota->GotoBookmark(DBGrid1->SelectedRows[i]);
            bancos.insert(Q_Nota->FieldByName(QStringLiteral("codigo_banco"))->AsFloat());
        }
        if (bancos.size() > 1)
            erro(utf8("As notas selecionadas têm títulos em mais de um banco! Informe o banco para imprimir os "
                      "boletos."));
        if (!bancos.isEmpty()) banco = *bancos.begin();
    }
    Q_Impressao_Boleto->Close();
    // The matrix text already has its WHERE, so the filter is joined with "and"; the laser texts
    // have none and get their own.
    Q_Impressao_Boleto->SQL().setText(sql_impressao_boleto + QStringLiteral("and ") +
                                      filtroNotas(QStringLiteral("nota_saida.sequencial_nota_saida")) +
                                      QStringLiteral(" order by titulo_receber.numero_titulo "));
    Q_Impressao_Boleto->ParamByName(QStringLiteral("numero_primeiro_boleto"))->setValue(qlonglong(primeiro));
    // Takes the edit's value, 0 for all banks, and not the bank found from the notes, which here
    // only chooses the routine.
    Q_Impressao_Boleto->ParamByName(QStringLiteral("banco"))->setValue(CurrencyEdit1->Value().toDouble());
    Q_Impressao_Boleto->ParamByName(QStringLiteral("data_base"))->setValue(
        AdrockDateTimeEdit1->Date().isValid() ? QVariant(QDateTime(AdrockDateTimeEdit1->Date(), QTime())) : QVariant());

    try {
        const QVariant rotina =
            sessao().scalar(QString::fromUtf8(kSqlRotinaBanco), {{QStringLiteral("CODIGO_BANCO"), banco}});
        // The routine gets the addresses of the form's own pointers. The structure lives on this
        // stack frame, so it is valid only during the call.
        ArgumentosRotinaBoleto args{&Q_Impressao_Boleto, &RDprint};
        ExecutaRotinaImpressao(data::isNullValue(rotina) ? QString() : data::variantToString(rotina).trimmed(), &args);
    } catch (const ErroCarregandoDll&) {
        Application.MessageBox(utf8("Não foi possível executar a impressão de boletos do banco"),
                               QStringLiteral("Erro na impressão"), MB_ICONWARNING);
    } catch (...) {
        reabreNota();
        throw;
    }
    reabreNota();
}

bool TF_Nota_Faturada_Detalhe_Impressao::AcabouFaixaNN(const QVariant& codigoBanco, const QVariant& seqNumeroConta) {
    // The leading :: calls the free function; without it the method would call itself without end.
    return ::AcabouFaixaNN(codigoBanco, seqNumeroConta);
}

// Prints one title at once through a component of its own. It relies on imprimeTitulo having
// opened Q_Parametros and Q_AgenciaBoleto for this row, and reads Q_ParametrosFinanceiro as it was
// last opened.
void TF_Nota_Faturada_Detalhe_Impressao::ImprimeBoletoCobreBemX(const Registro& linha) {
    // A new component for each title, so no account or document of the previous title carries
    // over, unlike gbBoleto, which is refilled.
    CobreBemX = std::make_shared<TCobreBemXContaCorrente>();
    ContextoLaser ctx;
    ctx.Calculo_Mora = Calculo_Mora;
    ctx.Calculo_Multa = Calculo_Multa;
    ctx.NumeroBoletoTitulo = NumeroBoletoTitulo;
    ctx.sequencial_conta = sequencial_conta;
    ctx.Parametros = copia(Q_Parametros);
    ctx.ParametrosFinanceiro = copia(Q_ParametrosFinanceiro);
    ctx.TemParametrosFinanceiro = Q_ParametrosFinanceiro->Active() && !Q_ParametrosFinanceiro->IsEmpty();
    ctx.AgenciaBoleto = copia(Q_AgenciaBoleto);
    CaminhoExe = ConfiguraContaCobreBemX(*CobreBemX, linha, ctx, hostdb::settingsPath(sessao().path()));
    PreencheDocumentoCobreBemX(sessao(), *CobreBemX, linha, ctx);
    BoletosImpressos << CobreBemX->ImprimeBoletosSemPreview();
}

// Takes one row through all its steps: opens the account, company and beneficiary data of that
// row, obtains its number, then either prints it at once or adds it to the batch. The queries are
// reopened for each row because titles of one run may differ in account and company.
void TF_Nota_Faturada_Detalhe_Impressao::imprimeTitulo(const Registro& linha) {
    hostdb::Session& s = sessao();
    Codigo_Banco = linha.numero(QStringLiteral("CODIGO_BANCO"));
    Banco_Correspondente = linha[QStringLiteral("BANCO_CORRESPONDENTE")];

    Q_AgenciaBoleto->Close();
    Q_AgenciaBoleto->ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
        ->setValue(linha[QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT")]);
    Q_AgenciaBoleto->ParamByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"))
        ->setValue(linha[QStringLiteral("SEQ_CONTA_CORRESPONDENTE")]);
    Q_AgenciaBoleto->Open();
    Q_Parametros->Close();
    Q_Parametros->ParamByName(QStringLiteral("codigo_empresa"))->setValue(linha[QStringLiteral("CODIGO_EMPRESA")]);
    Q_Parametros->Open();
    Q_DadosCedente->Close();
    Q_DadosCedente->ParamByName(QStringLiteral("EMPRESA"))->setValue(linha[QStringLiteral("EMPRESA_LOCAL")]);
    Q_DadosCedente->Open();

    // The number is committed before the slip prints; a numbered title keeps it.
    NumeroBoletoTitulo = gerarNossoNumero(s, linha.numero(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")));

    // With a correspondent bank, the number range and the slip observation follow that bank and
    // its account; otherwise the title's own bank and default account.
    if (data::isNullValue(Banco_Correspondente)) {
        banco_NN = Codigo_Banco;
        sequencial_conta = linha.numero(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"));
    } else {
        banco_NN = Banco_Correspondente.toDouble();
        sequencial_conta = linha.numero(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"));
    }
    AcabouFaixaNN(banco_NN, sequencial_conta);

    if (linha.numero(QStringLiteral("UTILIZA_COBREBEMX")) == 1) {
        // For bank code 104 the component gets the number without its first character, so "123"
        // would go on as "23". Only this member is cut, after the number has been generated.
        if (int(Codigo_Banco) == 104) NumeroBoletoTitulo = NumeroBoletoTitulo.mid(1);
        // Slips still waiting in the batch would otherwise come out after this one, which prints
        // immediately, and the note order of the query would be lost.
        receivables::slips::ImprimirLote(loteLaser_, BoletosImpressos);  // the slips before it print first
        ImprimeBoletoCobreBemX(linha);
        return;
    }
    ContextoLaser ctx;
    ctx.Metodo_Faturamento = Metodo_Faturamento;
    ctx.Calculo_Mora = Calculo_Mora;
    ctx.Calculo_Multa = Calculo_Multa;
    ctx.NumeroBoletoTitulo = NumeroBoletoTitulo;
    ctx.sequencial_conta = sequencial_conta;
    ctx.DadosCedente = copia(Q_DadosCedente);
    ctx.AgenciaBoleto = copia(Q_AgenciaBoleto);
    ctx.Parametros = copia(Q_Parametros);
    // Closed only after its row has gone into ctx.
    Q_AgenciaBoleto->Close();
    Q_ParametrosFinanceiro->Close();
    Q_ParametrosFinanceiro->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->setValue(linha[QStringLiteral("CODIGO_EMPRESA")]);
    Q_ParametrosFinanceiro->Open();
    ctx.ParametrosFinanceiro = copia(Q_ParametrosFinanceiro);
    ctx.TemParametrosFinanceiro = !Q_ParametrosFinanceiro->IsEmpty();
    PreencheBoletoLaser(s, gbBoleto, linha, ctx);
    // Written in batches: one document's fonts serve every slip of the batch.
    loteLaser_.push_back(gbBoleto.Preparar());
    // The batch is not cleared here, so ImprimirLote has to leave it empty. A run of 450 titles
    // prints 200 and 200 here and the last 50 after the loop in B_ImpressaoLaserClick.
    if (loteLaser_.size() >= 200) receivables::slips::ImprimirLote(loteLaser_, BoletosImpressos);
}

// Called when a run fails, to print the slips prepared before the failing title; their numbers are
// already committed.
void TF_Nota_Faturada_Detalhe_Impressao::imprimePendentes() {
    try {
        receivables::slips::ImprimirLote(loteLaser_, BoletosImpressos);
    } catch (...) {
        // The run's own failure is the one reported.
    }
}

// Checks the bank, the selection and every note before the first number is generated, then prints
// title by title in note order. Unlike the matrix way it needs a bank other than 0.
void TF_Nota_Faturada_Detalhe_Impressao::B_ImpressaoLaserClick(QObject*) {
    if (CurrencyEdit1->Value().toDouble() == 0) erro(utf8("Não é possível imprimir os boletos para o banco 000!!!"));
    if (DBGrid1->SelectedRows.Count() == 0) {
        Application.MessageBox(utf8("Selecione alguma Nota para poder imprimir o boleto!!!"),
                               utf8(".:: Advertência ::."), MB_ICONWARNING);
        Abort();
    }
    coletaNotas();
    TQuery* q = Q_Impressao_Boleto_Laser;
    q->Close();
    q->SQL().setText((avulsa_ ? sql_boleto_avulso : sql_boleto_laser) + QStringLiteral(" WHERE ") +
                     filtroNotas(QStringLiteral("t.sequencial_nota_saida")) + QStringLiteral(" ORDER BY t.nota_saida "));
    q->ParamByName(QStringLiteral("BANCO"))->setValue(CurrencyEdit1->Value().toDouble());
    q->ParamByName(QStringLiteral("DATA_BASE"))->setValue(
        AdrockDateTimeEdit1->Date().isValid() ? QVariant(QDateTime(AdrockDateTimeEdit1->Date(), QTime())) : QVariant());
    q->ParamByName(QStringLiteral("OPCAO_VALOR"))->setValue(0);
    q->Open();
    if (q->IsEmpty()) erro(utf8("Não há boletos a serem impressos para este banco!"));
    if (q->FieldByName(QStringLiteral("CONTA_CORRENTE_DEFAULT"))->IsNull())
        erro(utf8("Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!"));

    // Opened before the loop because ImprimeBoletoCobreBemX does not open it; a first title that
    // goes that way would otherwise find it closed.
    Q_ParametrosFinanceiro->Close();
    Q_ParametrosFinanceiro->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->setValue(q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    Q_ParametrosFinanceiro->Open();

    // Every note of the run passes the homologation check before anything prints.
    QList<double> notas;
    // A note with several titles comes in several rows; rows of notes 10, 10 and 12 leave 10 and
    // 12, so each note is checked once.
    for (q->First(); !q->Eof(); q->Next()) {
        const double n = q->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat();
        if (!notas.contains(n)) notas << n;
    }
    // The loop above ends past the last row, and the printing loop starts at the current one;
    // without this step it would print nothing.
    q->First();
    for (double n : notas)
        if (!PodeImprimirBoletosNota(n)) return;

    BoletosImpressos.clear();
    // A failed run may have left slips in the batch; they must not print with this one.
    loteLaser_.clear();
    try {
        for (; !q->Eof(); q->Next()) imprimeTitulo(copia(q));
        receivables::slips::ImprimirLote(loteLaser_, BoletosImpressos);
    } catch (const RecusaBoleto& r) {
        // The pending slips are printed and the list reopened before the message, because erro
        // does not return.
        imprimePendentes();
        reabreNota();
        erro(r.texto());
    } catch (...) {
        imprimePendentes();
        reabreNota();
        throw;
    }
    reabreNota();
}
