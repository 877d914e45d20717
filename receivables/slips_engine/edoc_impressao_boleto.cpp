/*
 * Selects receivable titles, gives each one its bank number, fills a slip, stores it as a PDF,
 * notifies the payer and prints the batch. GerarBoleto is the main path: it reuses a stored slip
 * where allowed and otherwise goes through numeraTitulo, PreencheBoleto and gravarBoleto. The
 * toolbar button runs a shorter loop that prints or previews directly. Accounts with
 * UTILIZA_COBREBEMX leave both loops inside numeraTitulo, through TCobreBemXContaCorrente. The
 * steps share the form's queries and fields, so their order matters.
 * ImpressaoBoletoPelaTelaTituloReceber decides whether failures are thrown to the caller or shown
 * in a dialog.
 */
#include "receivables/slips_engine/edoc_impressao_boleto.h"

#include "receivables/slips/faixa_nosso_numero.h"
#include "receivables/slips/mensagem_nosso_numero.h"
#include "receivables/slips/preenche_boleto.h"
#include "receivables/slips_engine/rel_divergencia_homologacao.h"
#include "receivables/slips_generation/armazenamento_boleto.h"
#include "receivables/slips_generation/homologacao_boleto.h"
#include "receivables/slips_generation/selecao_boleto.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/layout_helpers.h"
#include "framework/notify/notify.h"
#include "framework/routines/files.h"
#include "framework/routines/text_sql.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <data/format.h>
#include <hostdb/clock.h>
#include <report/dataset_pipeline.h>
#include <report/document.h>
#include <hostdb/hostdb.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QFileInfo>
#include <QSettings>
#include <QStyle>

#include <stdexcept>

using namespace receivables::slips;

TF_eDocImpressaoBoleto* F_eDocImpressaoBoleto = nullptr;

namespace {

// Borrowed pointer to the console that receives log lines and whose visible tab steers the
// selection. It may be null, so each use tests it first.
ConsoleBoleto* consoleAtual = nullptr;
// Keeps the missing e-mail log to one report per form: set after the first one and cleared when
// the form is constructed.
bool emailAusenteRegistrado = false;

hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

QString utf8(const char* t) { return QString::fromUtf8(t); }

// The query is created closed, under its owner, and callers set the parameters and open it.
TQuery* consulta(QObject* dono, const char* nome, const QString& sql) {
    auto* q = new TQuery(dono);
    q->setObjectName(QLatin1String(nome));
    q->setDatabaseName(QStringLiteral("Data_Base"));
    q->SQL().setText(sql);
    return q;
}

// The current row of a query, read by column name.
Registro linhaDe(const TQuery* q) {
    // A live view: each read goes to the row the query stands on at that moment, so it follows
    // Next and must not outlive the query. A closed or empty query and an unknown column all read
    // as null, which means a misspelt column name raises no error here.
    return Registro([q](const QString& c) {
        if (!q->Active() || q->IsEmpty()) return QVariant();
        TField* f = q->FindField(c);
        return f ? f->Value() : QVariant();
    });
}

// A copy of the current row, which stays when the query moves or closes.
Registro copiaDe(const TQuery* q) { return Registro::CopiaDe(q); }

// desconto_abatimento_boleto must be 1 for the collection component's document to carry a
// discount; see adicionarDocumentoCobreBemX.
const char* const sqlParametros = "select /*PRG# 9070*/ valor_minimo_boleto, taxa_adicional, desconto_abatimento_boleto\n"
                                  "from karvo_ven.parametros\n"
                                  "where codigo_empresa = :codigo_empresa";

// Company 1 reads company 3 and company 2 reads company 4 under 'METODO_E'.
const char* const sqlDadosCedente =
    "SELECT /*PRG# 9070*/ E.RAZAO_SOCIAL CEDENTE, E.CGC, E.ENDERECO, E.CEP, E.BAIRRO, E.CIDADE, E.UF\n"
    "  FROM KARVO_FIS.EMPRESA E\n"
    " WHERE E.CODIGO_EMPRESA = (SELECT CASE WHEN MAX(CK.CALCULO_FATURAMENTO) = 'METODO_E' AND :EMPRESA = 1 THEN 3\n"
    "                                       WHEN MAX(CK.CALCULO_FATURAMENTO) = 'METODO_E' AND :EMPRESA = 2 THEN 4\n"
    "                                       ELSE :EMPRESA END FROM KARVO.CONFIG_KARVO CK)";

// The two halves of the union fill different columns, and MAX, which ignores nulls, folds them
// into one row. With default account 5 and correspondent 9, the row holds the data of both. With a
// null correspondent the second half finds nothing and its columns stay null. An aggregate without
// grouping gives one row even when neither account exists, so callers must test the columns and
// not whether the query is empty.
const char* const sqlAgenciaBoleto =
    "SELECT /*PRG# 9070*/ MAX(CODIGO_AGENCIA_DEFAULT) CODIGO_AGENCIA_DEFAULT, MAX(DIGITO_AGENCIA_DEFAULT) DIGITO_AGENCIA_DEFAULT,\n"
    "       MAX(NUMERO_CONTA_DEFAULT) NUMERO_CONTA_DEFAULT, MAX(DIGITO_CONTA_DEFAULT) DIGITO_CONTA_DEFAULT,\n"
    "       MAX(PREFIXO_BOLETO_DEFAULT) PREFIXO_BOLETO_DEFAULT, MAX(POSTO_AGENCIA) POSTO_AGENCIA,\n"
    "       MAX(CODIGO_AGENCIA_CORRESPONDENTE) CODIGO_AGENCIA_CORRESPONDENTE,\n"
    "       MAX(DIGITO_AGENCIA_CORRESPONDENTE) DIGITO_AGENCIA_CORRESPONDENTE,\n"
    "       MAX(NUMERO_CONTA_CORRESPONDENTE) NUMERO_CONTA_CORRESPONDENTE,\n"
    "       MAX(DIGITO_CONTA_CORRESPONDENTE) DIGITO_CONTA_CORRESPONDENTE,\n"
    "       MAX(PREFIXO_BOLETO_CORRESPONDENTE) PREFIXO_BOLETO_CORRESPONDENTE\n"
    "  FROM (SELECT AG.CODIGO_AGENCIA CODIGO_AGENCIA_DEFAULT, AG.DIGITO DIGITO_AGENCIA_DEFAULT,\n"
    "               CC.NUMERO_CONTA NUMERO_CONTA_DEFAULT, CC.DIGITO DIGITO_CONTA_DEFAULT, CC.PREFIXO_BOLETO PREFIXO_BOLETO_DEFAULT,\n"
    "               AG.POSTO_AGENCIA, NULL CODIGO_AGENCIA_CORRESPONDENTE, NULL DIGITO_AGENCIA_CORRESPONDENTE,\n"
    "               NULL NUMERO_CONTA_CORRESPONDENTE, NULL DIGITO_CONTA_CORRESPONDENTE, NULL PREFIXO_BOLETO_CORRESPONDENTE\n"
    "          FROM KARVO_FIN.CONTA_CORRENTE CC\n"
    "          LEFT JOIN KARVO_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA\n"
    "         WHERE CC.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE\n"
    "        UNION ALL\n"
    "        SELECT NULL, NULL, NULL, NULL, NULL, NULL, AG.CODIGO_AGENCIA, AG.DIGITO, CC.NUMERO_CONTA, CC.DIGITO,\n"
    "               CC.PREFIXO_BOLETO\n"
    "          FROM KARVO_FIN.CONTA_CORRENTE CC\n"
    "          LEFT JOIN KARVO_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA\n"
    "         WHERE CC.SEQUENCIAL_CONTA_CORRENTE = :SEQ_CONTA_CORRESPONDENTE)";

// CAMINHO_IMAGENS_COBREBEMX is required only on the collection component's path, where
// configurarContaCobreBemX stops the run if it is null.
const char* const sqlParametrosFinanceiro =
    "SELECT /*PRG# 9070*/ IMPRIME_COMPROVANTE_ENTREGA, CAMINHO_IMAGENS_COBREBEMX\n"
    "  FROM KARVO_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA";

// Titles linked to the note itself, then titles linked only to its order.
const char* const sqlDuplicata = R"SQL(SELECT /*PRG# 9070*/ X.* FROM (
SELECT E.RAZAO_SOCIAL EMPRESA, TRIM(E.ENDERECO || ' ' || E.NUMERO) ENDERECO_EMPRESA, E.BAIRRO BAIRRO_EMPRESA,
       E.CIDADE || '-' || E.UF || '             Fone ' || E.FONE CIDADE_FONE_EMPRESA,
       'Insc. CNPJ: ' || E.CGC || '             Insc. Est.: ' || E.INSCRICAO_ESTADUAL CNPJ_INSC_EMPRESA,
       N.NOTA_SAIDA NUMERO_FATURA, N.VALOR_TOTAL VALOR_FATURA, T.NUMERO_TITULO NUMERO_DUPLICATA, T.VALOR VALOR_DUPLICATA,
       T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.DESCONTO, T.DATA_DESCONTO,
       C.RAZAO_SOCIAL SACADO, TRIM(EN.ENDERECO || ' ' || EN.NUMERO) ENDERECO, EN.CIDADE, EN.UF, NVL(C.CEP, EN.CEP) CEP,
       C.INSCRICAO_ESTADUAL, KARVO.FORMATA_CNPJ(C.CGC) CNPJ,
       '**' || KARVO.EXTENSO(T.VALOR) || '**' VALOR_EXTENSO,
       'Reconheço (cemos) a exatidão desta DUPLICATA DE VENDA MERCANTIL, na importância acima que pagarei à ' ||
           E.RAZAO_SOCIAL || '., ou à sua ordem na praça e vencimento acima indicados.' MENSAGEM,
       E.LOGOTIPO, N.SEQUENCIAL_NOTA_SAIDA, T.SEQUENCIAL_TITULO_RECEBER
  FROM KARVO_FIN.TITULO_RECEBER T
  JOIN KARVO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA
  JOIN KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER
  JOIN KARVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA
  JOIN KARVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE
  LEFT JOIN KARVO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = C.ID_ENTIDADE
  JOIN KARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA
 WHERE T.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM KARVO.EMPRESAS_PERMITIDAS)
   AND N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = 8)
UNION ALL
SELECT E.RAZAO_SOCIAL, TRIM(E.ENDERECO || ' ' || E.NUMERO), E.BAIRRO,
       E.CIDADE || '-' || E.UF || '             Fone ' || E.FONE,
       'Insc. CNPJ: ' || E.CGC || '             Insc. Est.: ' || E.INSCRICAO_ESTADUAL,
       N.NOTA_SAIDA, N.VALOR_TOTAL, T.NUMERO_TITULO, N.VALOR_TOTAL,
       T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.DESCONTO, T.DATA_DESCONTO,
       C.RAZAO_SOCIAL, TRIM(EN.ENDERECO || ' ' || EN.NUMERO), EN.CIDADE, EN.UF, NVL(C.CEP, EN.CEP),
       C.INSCRICAO_ESTADUAL, KARVO.FORMATA_CNPJ(C.CGC),
       '**' || KARVO.EXTENSO(N.VALOR_TOTAL) || '**',
       'Reconheço (cemos) a exatidão desta DUPLICATA DE VENDA MERCANTIL, na importância acima que pagarei à ' ||
           E.RAZAO_SOCIAL || '., ou à sua ordem na praça e vencimento acima indicados.',
       E.LOGOTIPO, N.SEQUENCIAL_NOTA_SAIDA, T.SEQUENCIAL_TITULO_RECEBER
  FROM KARVO_FIN.TITULO_RECEBER T
  JOIN KARVO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA
  JOIN KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER
  JOIN KARVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO AND R.SEQUENCIAL_NOTA_SAIDA IS NULL
  JOIN KARVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE
  LEFT JOIN KARVO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = C.ID_ENTIDADE
  JOIN KARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA
 WHERE T.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM KARVO.EMPRESAS_PERMITIDAS)
   AND N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = 8)
) X ORDER BY X.SACADO, X.NUMERO_FATURA, X.DATA_VENCIMENTO)SQL";

}  // namespace

ConsoleBoleto* ConsoleEdocBoleto() { return consoleAtual; }

// Hands back the previous console so that a caller can put it back when done. Nothing is freed,
// and null detaches the console.
ConsoleBoleto* setConsoleEdocBoleto(ConsoleBoleto* console) {
    ConsoleBoleto* antes = consoleAtual;
    consoleAtual = console;
    return antes;
}

bool EmailAusenteJaRegistrado() { return emailAusenteRegistrado; }

// Builds the toolbar, creates the queries closed, and reads the calculation methods once for the
// life of the form. A change to that configuration is seen only by a form created afterwards.
TF_eDocImpressaoBoleto::TF_eDocImpressaoBoleto(QWidget* owner) : TFilter(owner) {
    setObjectName(QStringLiteral("F_eDocImpressaoBoleto"));
    setCaption(QStringLiteral("Detalhe Nota Faturada"));
    resize(360, 64);
    // The base form's OK and Cancel buttons are hidden because the actions here sit on the
    // toolbar.
    B_OK->setVisible(false);
    B_Cancela->setVisible(false);
    B_ImpressaoLaser = fw::speedButton(ToolBar1, "B_ImpressaoLaser", utf8("&Impressão"), QStyle::SP_FileDialogDetailedView);
    B_ImpressaoLaser->OnClick = [this](QObject* s) { B_ImpressaoLaserClick(s); };
    b_Sair = fw::speedButton(ToolBar1, "b_Sair", "&Sair", QStyle::SP_DialogCloseButton);
    b_Sair->OnClick = [this](QObject* s) { b_SairClick(s); };
    fw::captions(siLang_Filter, {{"F_eDocImpressaoBoleto", {"Detalhe Nota Faturada", "Detalle Nota Facturada",
                                                            "Invoiced Note Detail"}},
                                 {"B_ImpressaoLaser", {"&Impressão", "&Impresión", "&Print"}},
                                 {"b_Sair", {"&Sair", "&Salir", "&Exit"}}});

    Q_Impressao_Boleto_Laser = consulta(this, "Q_Impressao_Boleto_Laser", SqlBoletoLaser());
    Q_Impressao_Boleto_Avulsa_Laser = consulta(this, "Q_Impressao_Boleto_Avulsa_Laser", SqlBoletoAvulsoLaser());
    Q_Parametros = consulta(this, "Q_Parametros", QString::fromUtf8(sqlParametros));
    Q_DadosCedente = consulta(this, "Q_DadosCedente", QString::fromUtf8(sqlDadosCedente));
    Q_AgenciaBoleto = consulta(this, "Q_AgenciaBoleto", QString::fromUtf8(sqlAgenciaBoleto));
    Q_ParametrosFinanceiro = consulta(this, "Q_ParametrosFinanceiro", QString::fromUtf8(sqlParametrosFinanceiro));
    Q_Duplicata = consulta(this, "Q_Duplicata", QString::fromUtf8(sqlDuplicata));

    // FormCreate
    emailAusenteRegistrado = false;
    // Both original texts are kept because preparaSelecao overwrites the SQL of
    // Q_Impressao_Boleto_Laser on each run, either from its own text or from the one for separate
    // notes. Without the copies, a second run would start from text already switched and sorted.
    sql_boleto_laser = Q_Impressao_Boleto_Laser->SQL().Text();
    sql_boleto_avulso = Q_Impressao_Boleto_Avulsa_Laser->SQL().Text();
    const QVariant metodo = sessao().scalar(QStringLiteral("SELECT /*PRG# 9070*/ calculo_faturamento FROM karvo.config_karvo"));
    // A null method becomes an empty string, so later comparisons with a method name simply fail
    // to match.
    Metodo_Faturamento = data::isNullValue(metodo) ? QString() : metodo.toString();
    Calculo_Mora = RetornaConfiguracao(QStringLiteral("calculo_mora")).toString();
    Calculo_Multa = RetornaConfiguracao(QStringLiteral("calculo_multa")).toString();
}

TF_eDocImpressaoBoleto::~TF_eDocImpressaoBoleto() {
    // Cleared only when the global points at this form, so destroying a second instance leaves the
    // registered one reachable.
    if (F_eDocImpressaoBoleto == this) F_eDocImpressaoBoleto = nullptr;
}

void TF_eDocImpressaoBoleto::FormShow(QObject* Sender) {
    TFilter::FormShow(Sender);
    // Drops the protest days left by the last slip filled, so that a form shown again does not
    // start with them.
    ObservacaoDiasProtesto = 0;
}

void TF_eDocImpressaoBoleto::b_SairClick(QObject*) { Close(); }

// A file of its own for each merge: a viewer still opening the previous one
// never sees it rewritten.
QString TF_eDocImpressaoBoleto::CaminhoMerge() { return ArquivoNovo(PastaBoletos(), QStringLiteral("Merge")); }

// Returns the live view, not a copy, which is why the loops can fetch it once before they start
// and still read the current title after each Next.
Registro TF_eDocImpressaoBoleto::linhaAtual() const { return linhaDe(Q_Impressao_Boleto_Laser); }

// Does not return to its caller. The title screen receives the text as an exception it can handle
// itself; elsewhere the user sees a dialog and Abort ends the operation without a second message.
// Checks such as verificaBancoConta depend on this and have no return of their own after the call.
void TF_eDocImpressaoBoleto::falha(const QString& texto) {
    if (ImpressaoBoletoPelaTelaTituloReceber) throw std::runtime_error(texto.toStdString());
    MessageDlg(texto, mtError, mbOK);
    Abort();
}

// The flags say which tabs count. With (true, false) an open service-note tab gives false; with
// (true, true) either tab is enough. No console, or one that is not showing, gives false.
bool TF_eDocImpressaoBoleto::consoleComAba(bool nfe, bool nfse) const {
    const ConsoleBoleto* c = consoleAtual;
    return c && c->Showing() && ((nfe && c->TabNFeVisivel()) || (nfse && c->TabNFSeVisivel()));
}

QString TF_eDocImpressaoBoleto::carregarBoleto(double SequencialTitulo) {
    return receivables::slips::carregarBoleto(sessao(), SequencialTitulo);
}

// Translates the requested operation into GerarBoleto's codes. Viewing from a visible service-note
// tab gives origin "M" with operation "I". Everything else gives origin "A", with "I" for viewing
// and "N" for the rest. Both calls use value option 0, today's date and no forced regeneration, so
// a stored slip is reused.
bool TF_eDocImpressaoBoleto::GerenciarGeracaoBoleto(TOperacaoBoleto Operacao, bool Enviar, bool SomenteLinhaDigitavel) {
    const QDate hoje = hostdb::clock::today();
    const ConsoleBoleto* c = consoleAtual;
    if (c && c->Showing() && c->TabNFSeVisivel() && Operacao == opVisualizar)
        return GerarBoleto(QStringLiteral("M"), QStringLiteral("I"), 0, hoje, {}, false, Enviar, SomenteLinhaDigitavel);
    return GerarBoleto(QStringLiteral("A"), Operacao == opVisualizar ? QStringLiteral("I") : QStringLiteral("N"), 0, hoje,
                       {}, false, Enviar, SomenteLinhaDigitavel);
}

// Rebuilds the selection from the saved text and leaves it open on the first title. The steps
// depend on each other: close, replace the text, switch the sections, append the order, then set
// the parameters of the finished text and open it.
void TF_eDocImpressaoBoleto::preparaSelecao(bool notas, bool soCriterio01, const QString& ordem, const QVariant& dataBase,
                                            int opcaoValor) {
    TQuery* q = Q_Impressao_Boleto_Laser;
    q->Close();
    q->SQL().Clear();
    q->SQL().setText(notas ? sql_boleto_avulso : sql_boleto_laser);
    // Both optional sections are switched off before one is switched on, so exactly one criterion
    // is in force whatever state the saved text was in.
    AtivaTrechosSQL(*q, {QStringLiteral("CRITERIO-00"), QStringLiteral("CRITERIO-01")}, false);
    AtivaTrechosSQL(*q, {soCriterio01 ? QStringLiteral("CRITERIO-01") : QStringLiteral("CRITERIO-00")}, true);
    q->SQL().Add(ordem);
    q->ParamByName(QStringLiteral("DATA_BASE"))->setValue(dataBase);
    q->ParamByName(QStringLiteral("OPCAO_VALOR"))->setValue(opcaoValor);
    q->Open();
    q->First();
}

// Tests both libraries and tries to install them if either cannot be loaded. When the installation
// throws, the title screen gets an exception, while in dialog mode the user is told and the run
// goes on.
void TF_eDocImpressaoBoleto::verificaDlls() {
    try {
        if (!DLLCarregavel(QStringLiteral("PDFSplitMerge.DLL")) || !DLLCarregavel(QStringLiteral("pdfkit.dll")))
            InstalaPDFSplitMerge(0);
    } catch (const std::exception&) {
        const QString texto =
            utf8("É necessário Registrar as Dlls PDFSplitMerge.DLL e pdfkit.dll! Por favor, contacte o Setor de T.I. ");
        if (ImpressaoBoletoPelaTelaTituloReceber) throw std::runtime_error(texto.toStdString());
        MessageDlg(texto, mtError, mbOK);
    }
}

// Opens the parameters by CODIGO_EMPRESA, but the beneficiary by EMPRESA_LOCAL, which can be
// another company. Both loops call it once, before they start, so it reads the first title's row.
// The queries stay open because the collection component's path reads two of them live.
void TF_eDocImpressaoBoleto::abreParametros(const Registro& linha) {
    Q_ParametrosFinanceiro->Close();
    Q_ParametrosFinanceiro->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->setValue(linha[QStringLiteral("CODIGO_EMPRESA")]);
    Q_ParametrosFinanceiro->Open();
    Q_Parametros->Close();
    Q_Parametros->ParamByName(QStringLiteral("codigo_empresa"))->setValue(linha[QStringLiteral("CODIGO_EMPRESA")]);
    Q_Parametros->Open();
    Q_DadosCedente->Close();
    Q_DadosCedente->ParamByName(QStringLiteral("EMPRESA"))->setValue(linha[QStringLiteral("EMPRESA_LOCAL")]);
    Q_DadosCedente->Open();
}

// Must run again for each title, since accounts can differ from row to row. The query is left open
// for contexto, and the caller closes it once the slip is filled.
void TF_eDocImpressaoBoleto::abreAgencia(const Registro& linha) {
    Q_AgenciaBoleto->Close();
    Q_AgenciaBoleto->ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
        ->setValue(linha[QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT")]);
    Q_AgenciaBoleto->ParamByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"))
        ->setValue(linha[QStringLiteral("SEQ_CONTA_CORRESPONDENTE")]);
    Q_AgenciaBoleto->Open();
}

// Gathers what PreencheBoleto needs for one title. Call it after numeraTitulo, which sets
// NumeroBoletoTitulo and opens the agency query; called earlier, it would carry the previous
// title's number.
ContextoBoleto TF_eDocImpressaoBoleto::contexto(int opcaoValor, const Registro& dadosCedente, const Registro& parametros,
                                                const Registro& parametrosFinanceiro) const {
    ContextoBoleto ctx;
    ctx.Metodo_Faturamento = Metodo_Faturamento;
    ctx.Calculo_Mora = Calculo_Mora;
    ctx.OpcaoValor = opcaoValor;
    ctx.NumeroBoletoTitulo = NumeroBoletoTitulo;
    ctx.DadosCedente = dadosCedente;
    // Copied rather than viewed, so the context stays usable after the agency query is closed.
    ctx.AgenciaBoleto = copiaDe(Q_AgenciaBoleto);
    ctx.Parametros = parametros;
    ctx.ParametrosFinanceiro = parametrosFinanceiro;
    // Tells a company without a parameter row apart from one whose parameters are null; both would
    // read the same through the record.
    ctx.TemParametrosFinanceiro = !Q_ParametrosFinanceiro->IsEmpty();
    return ctx;
}

// Stops the run before any number is requested when the title has no bank, or has neither an
// account of its own nor a default one at the bank.
void TF_eDocImpressaoBoleto::verificaBancoConta(const Registro& linha) {
    if (linha.nulo(QStringLiteral("CODIGO_BANCO")))
        falha(utf8("O título referente a nota ") + linha.texto(QStringLiteral("nota_saida")) +
              utf8(" não esta relacionado a nenhum banco!"));
    if (linha.nulo(QStringLiteral("CONTA_CORRENTE_DEFAULT")))
        falha(utf8("Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!"));
}

// Prepares one title: records its keys in the form's fields, checks its data, opens its agency,
// obtains its number and checks the number range. It returns only for titles that the ordinary
// slip component lays out.
void TF_eDocImpressaoBoleto::numeraTitulo(const Registro& linha) {
    Seq_Titulo = linha.numero(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"));
    Codigo_Banco = linha.numero(QStringLiteral("CODIGO_BANCO"));
    Banco_Correspondente = linha[QStringLiteral("BANCO_CORRESPONDENTE")];
    conta_correspondente = linha[QStringLiteral("seq_conta_correspondente")];
    // The collection-account component lays its slips out itself.
    if (linha.numero(QStringLiteral("UTILIZA_COBREBEMX")) != 1) {
        // Checked before gerarNossoNumero, so a title with missing data is refused before a number
        // is requested for it.
        const QString falta = FaltaParaBoleto(linha, Metodo_Faturamento);
        if (!falta.isEmpty()) falha(falta);
    }
    abreAgencia(linha);
    NumeroBoletoTitulo = gerarNossoNumero(sessao(), Seq_Titulo);
    verificaFaixa();
    // The collection-account component prints this title and ends the run.
    if (linha.numero(QStringLiteral("UTILIZA_COBREBEMX")) == 1) {
        // For bank code 104 this component gets the number without its first character, so
        // "24000000001234567" is passed as "4000000001234567". The ordinary path keeps the full
        // number.
        if (int(Codigo_Banco) == 104) NumeroBoletoTitulo = NumeroBoletoTitulo.mid(1);
        imprimirBoletoCobreBemX(linha);
        // Without this the caller would go on to PreencheBoleto and lay the same title out a
        // second time with the ordinary component. It also means that titles after this one in the
        // selection are not processed in this run.
        Abort();
    }
}

// Chooses whose number range applies. With bank 10 and correspondent bank 20, account 7, the range
// of bank 20 and account 7 is checked. Without a correspondent it is bank 10 and the title's
// default account. It relies on the fields set at the start of numeraTitulo.
void TF_eDocImpressaoBoleto::verificaFaixa() {
    const Registro l = linhaAtual();
    if (!data::isNullValue(Banco_Correspondente)) {
        banco_NN = Banco_Correspondente.toDouble();
        sequencial_conta = conta_correspondente.toDouble();
    } else {
        banco_NN = Codigo_Banco;
        sequencial_conta = l.numero(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"));
    }
    AcabouFaixaNN(banco_NN, sequencial_conta);
}

// Runs the batch and returns whether it ended well. Origin "A" selects with CRITERIO-01 and sorts
// by note; other origins use CRITERIO-00 and sort by title. Operation "N" sends the notification
// for a stored slip, while other operations merely accept that slip. Titles are handled one by
// one, so a failure halfway leaves the slips already recorded in place.
bool TF_eDocImpressaoBoleto::GerarBoleto(const QString& Origem, const QString& Operacao, int OpcaoValor,
                                         const QDate& DataBase, const QString& Justificativa, bool regerar, bool Enviar,
                                         bool SomenteLinhaDigitavel) {
    hostdb::Session& s = sessao();
    QStringList boletos;
    QStringList instrucoes;
    bool imprimeAoFinal = false;
    bool resultado = true;

    VDivergenciaHomologacao = false;
    const bool origemNotas = Origem == QLatin1String("A");
    preparaSelecao(consoleComAba(true, true), origemNotas,
                   origemNotas ? QStringLiteral(" ORDER BY t.nota_saida, t.sequencial_titulo_receber ")
                               : QStringLiteral(" ORDER BY t.sequencial_titulo_receber "),
                   QDateTime(DataBase, QTime()), OpcaoValor);
    TQuery* q = Q_Impressao_Boleto_Laser;
    if (q->IsEmpty()) falha(utf8("Não há boletos a serem impressos!"));

    // This view moves with the cursor. Before the loop it shows the first title, inside the loop
    // the current one.
    const Registro linha = linhaAtual();
    // A title with a supplier authorisation code is exempt from the bank and account check. This
    // test looks at the first row only.
    if (linha.texto(QStringLiteral("SUPPLIER_CODIGO_AUTORIZACAO")).trimmed().isEmpty()) verificaBancoConta(linha);
    verificaDlls();
    abreParametros(linha);
    // Copies, so that each title in the loop works with the same parameters whatever happens to
    // the queries afterwards.
    const Registro parametros = copiaDe(Q_Parametros);
    const Registro parametrosFinanceiro = copiaDe(Q_ParametrosFinanceiro);
    const Registro dadosCedente = copiaDe(Q_DadosCedente);

    for (; !q->Eof(); q->Next()) {
        const double titulo = linha.numero(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"));
        // Notes whose approval status is not "A" get no slip, unless the caller wants only the
        // digitable line. The check sits in the loop, so titles before the refused one have
        // already been handled.
        if (linha.texto(QStringLiteral("SITUACAO_APROVACAO")) != QLatin1String("A") && !SomenteLinhaDigitavel)
            falha(utf8("Atenção! Não é permitido gerar Boleto de Títulos a Receber originados de Notas de Saída não "
                       "autorizada!"));

        // Both flags start off for each title, and a case below must switch them on. A
        // FEnviaBoletoApenasSeNaoExistir other than 0 or 1 therefore neither mails nor lists the
        // slip.
        bool enviaEmail = false, adicionaLista = false;
        // The empty branch is deliberate in effect: the slip is still produced or loaded below,
        // but it is neither mailed nor added to the print list.
        if (origemNotas && Enviar && linha.numero(QStringLiteral("NAO_EMITE_BOLETO_FATURAMENTO")) == 1) {
        } else if (FEnviaBoletoApenasSeNaoExistir == 1) {
            // Must be asked before the slip is generated and stored, or the new slip itself would
            // count as existing. A title that already had one can still be mailed but is not
            // printed again.
            const bool existe = existeBoletoGerado(s, titulo);
            adicionaLista = imprimeAoFinal = !existe;
            enviaEmail = Enviar;
        } else if (FEnviaBoletoApenasSeNaoExistir == 0) {
            adicionaLista = imprimeAoFinal = true;
            enviaEmail = Enviar;
        }

        // Emptied for each title, so that texts from the previous slip do not reach the next.
        V_DadosAgenciaBoleto.clear();
        V_PostoAgencia.clear();
        V_ObservacaoBoleto.clear();
        // Such a title uses its stored slip when it has one; a new slip is made only if none is
        // found.
        if (!linha.texto(QStringLiteral("SUPPLIER_CODIGO_AUTORIZACAO")).trimmed().isEmpty()) regerar = false;

        QString arquivo;
        bool feito = false;
        if (!regerar) {
            arquivo = carregarBoleto(titulo);
            if (Operacao == QLatin1String("N")) {
                if (!arquivo.isEmpty()) {
                    // Nothing is laid out here. A failed notification makes the result false and
                    // cancels the joint printing at the end.
                    if (GerarNotificacaoEnvioBoleto(titulo, enviaEmail)) {
                        resultado = true;
                    } else {
                        resultado = false;
                        imprimeAoFinal = false;
                    }
                    feito = true;
                }
            } else if (!arquivo.isEmpty()) {
                resultado = true;
                feito = true;
            }
        }

        // Reached when a new slip was requested or when no stored file was found, so the reuse
        // branch above needs no handling of its own for an empty path.
        if (regerar || arquivo.isEmpty()) {
            // Has to come before contexto, which copies the number and the agency row obtained
            // here. For accounts of the collection component the call does not return.
            numeraTitulo(linha);

            // The row goes in as a copy, frozen for the whole filling. The result carries the
            // printed texts that are later checked and stored with the slip.
            const BoletoPreenchido p =
                PreencheBoleto(s, gbBoleto, copiaDe(q), contexto(OpcaoValor, dadosCedente, parametros, parametrosFinanceiro));
            Q_AgenciaBoleto->Close();
            // Kept in the form's fields because the homologation check below compares them with
            // what was approved.
            V_PostoAgencia = p.V_PostoAgencia;
            V_DadosAgenciaBoleto = p.V_DadosAgenciaBoleto;
            V_ObservacaoBoleto = p.V_ObservacaoBoleto;
            ObservacaoValorAbatimento = p.ObservacaoValorAbatimento;
            ObservacaoDiasProtesto = p.ObservacaoDiasProtesto;

            VDivergenciaHomologacao = false;
            // Called on both ways out of the check, so a recorded divergence is shown to the user
            // and reported even when the check itself threw. The flag it sets stops the slip from
            // being stored.
            auto divergencia = [&] {
                if (!ExisteDivergenciaHomologacao(s)) return;
                TF_Rel_DivergenciaHomologacao* rel = TForm::Create<TF_Rel_DivergenciaHomologacao>(nullptr);
                // Frees the report form when the lambda ends, including when the dialog or the
                // report throws.
                struct Libera {
                    TF_Rel_DivergenciaHomologacao* f;
                    ~Libera() { f->Free(); }
                } libera{rel};
                MessageDlg(utf8("Chave inválida! Não é possível gerar o boleto porque a parametrização homologada foi "
                                "alterada!"),
                           mtError, mbOK);
                rel->Pr_ImprimeDivergenciaHomologacao();
                VDivergenciaHomologacao = true;
            };
            try {
                // The homologation is verified only for runs started from the title screen; other
                // runs just look for divergences already recorded.
                if (ImpressaoBoletoPelaTelaTituloReceber) {
                    FontesHomologacao f;
                    f.linha = copiaDe(q);
                    f.parametrosFinanceiro = parametrosFinanceiro;
                    f.parametros = parametros;
                    f.V_ObservacaoBoleto = V_ObservacaoBoleto;
                    f.V_PostoAgencia = V_PostoAgencia;
                    f.V_DadosAgenciaBoleto = V_DadosAgenciaBoleto;
                    VerificaHomologacaoBoleto(s, true, f, [](const QString& texto, const QString& titulo) {
                        Application.MessageBox(texto, titulo, MB_OK | MB_ICONWARNING);
                    });
                }
            } catch (...) {
                // The divergence report comes first, then the original exception goes on to the
                // caller, so neither piece of information is lost.
                divergencia();
                throw;
            }
            divergencia();

            if (!VDivergenciaHomologacao) {
                // The PDF must exist before the record is built, since the record holds its path
                // and the instructions returned with it.
                arquivo = gbBoleto.GerarPDF(QStringLiteral("X"), Origem, &instrucoes);
                GravacaoBoleto g;
                g.caminho = arquivo;
                g.origem = Origem;
                g.mensagem = instrucoes;
                g.localPagamento = p.LocalPagamento;
                g.linhas = p.LinhasInstrucao;
                g.linhaDigitavel = p.LinhaDigitavel;
                g.justificativa = Justificativa;
                g.valor = linha.numero(QStringLiteral("VALOR"));
                g.titulo = titulo;
                g.idSerasaPefinItem = ID_SERASA_PEFIN_ITEM;
                // Storing precedes the notification because the call for origin "A" passes no path
                // and loads the slip back from storage.
                gravarBoleto(s, g);
                resultado = true;
                if (origemNotas) {
                    if (!GerarNotificacaoEnvioBoleto(titulo, enviaEmail)) {
                        imprimeAoFinal = false;
                        resultado = false;
                    }
                } else {
                    // The path is passed directly and the outcome is ignored here, so a mail that
                    // fails does not change the result for these origins.
                    GerarNotificacaoEnvioBoleto(titulo, arquivo, enviaEmail);
                }
            } else {
                // An empty path keeps a slip that failed homologation off the print list.
                arquivo.clear();
            }
            feito = true;
        }
        (void)feito;
        if (adicionaLista && !arquivo.isEmpty()) boletos << arquivo;
    }

    // Printing waits until all titles are done, so that they come out as one merged file. With
    // Faturamento other than 0 the slips are only generated. When printing takes place, its
    // outcome replaces the result gathered in the loop.
    if (imprimeAoFinal && Faturamento == 0) resultado = ImprimeBoletosGerados(boletos);
    return resultado;
}

// Opens or prints one stored slip. A title without a slip and any exception both come back as
// false, with no message, so the caller has to tell the user.
bool TF_eDocImpressaoBoleto::ImprimeBoletoGerado(double SequencialTitulo, bool Visualizar) {
    try {
        const QString arquivo = carregarBoleto(SequencialTitulo);
        if (arquivo.isEmpty()) return false;
        return Visualizar ? routines::shell().open(arquivo) : routines::shell().print(arquivo);
    } catch (...) {
        return false;
    }
}

// Merges the slips into one new file, then opens or prints it. It throws nothing: an exception
// becomes false. An empty list is false for the title screen, but elsewhere it shows a notice and
// counts as success.
bool TF_eDocImpressaoBoleto::ImprimeBoletosGerados(const QStringList& Boletos) {
    try {
        const QVariant modo = sessao().scalar(QStringLiteral("select MODO_EMISSAO_DOCUMENTO_EDOC\n"
                                                             "from karvo_rh.funcionario f\n"
                                                             "where trim(f.username) = trim(user)"));
        // The employee record of the database user decides: "V" means view only. A user without a
        // record, or with another mode, may print.
        const bool soVisualiza = modo.toString() == QLatin1String("V");
        const QString arquivo = Boletos.isEmpty() ? QString() : JuntaPDFs(Boletos, CaminhoMerge());
        if (arquivo.isEmpty()) {
            const QString texto = QStringLiteral("Nenhum Boleto a Ser Impresso!");
            if (ImpressaoBoletoPelaTelaTituloReceber) return false;
            MessageDlg(texto, mtInformation, mbOK);
            return true;
        }
        // Either the user's mode or the caller's Imprimir of 0 is enough to open the file instead
        // of sending it to the printer.
        if (soVisualiza || Imprimir == 0) {
            AbreArquivo(arquivo, this);
        } else if (!ImprimeArquivo(arquivo, this)) {
            const QString texto = QString::fromUtf8("Os boletos não foram impressos: ") + MotivoFalhaImpressao();
            if (!ImpressaoBoletoPelaTelaTituloReceber) MessageDlg(texto, mtError, mbOK);
            return false;
        }
        return true;
    } catch (...) {
        return false;
    }
}

// Joins the entity's financial addresses with semicolons, in the order they were registered. An
// address without a type counts as financial. A null or unknown entity gives an empty string,
// which the caller treats as no recipient.
QString TF_eDocImpressaoBoleto::emailsFinanceirosEntidade(const QVariant& idEntidade) {
    auto q = sessao().prepare(QStringLiteral(
        "SELECT E.CODIGO_ENTIDADE, E.NOME, M.EMAIL, NVL(M.TIPO_MAIL, 'FI') TIPO_MAIL\n"
        "  FROM KARVO_VEN.ENTIDADE E JOIN KARVO_VEN.ENTIDADE_EMAIL M ON M.ID_ENTIDADE = E.ID_ENTIDADE\n"
        " WHERE E.ID_ENTIDADE = :id_entidade AND NVL(M.TIPO_MAIL, 'FI') = 'FI'\n"
        " ORDER BY M.ID_ENTIDADE_EMAIL"));
    q->bind(QStringLiteral("id_entidade"), idEntidade);
    q->execute();
    QStringList emails;
    while (q->next()) emails << q->value(2).toString();
    return emails.join(QLatin1Char(';'));
}

// The empty path makes the full version look up the stored slip, so the slip must have been
// recorded before this call.
bool TF_eDocImpressaoBoleto::GerarNotificacaoEnvioBoleto(double SequencialTitulo, bool Enviar) {
    return GerarNotificacaoEnvioBoleto(SequencialTitulo, QString(), Enviar);
}

// True means nothing went wrong, which includes having nothing to do: sending not requested, or
// switched off for the title's company. False means that the notification failed or that the
// sender or recipient is missing.
bool TF_eDocImpressaoBoleto::GerarNotificacaoEnvioBoleto(double SequencialTitulo, const QString& Caminho, bool Enviar) {
    if (!Enviar) return true;
    hostdb::Session& s = sessao();
    const hostdb::Params chave{{QStringLiteral("SEQ"), SequencialTitulo}};
    // A cheap test first: a null scalar means the company does not send slips by e-mail, and the
    // larger query and the notification form are skipped.
    if (s.scalar(QStringLiteral("SELECT 1\nFROM KARVO_FIN.TITULO_RECEBER TR,\nKARVO_FIN.PARAMETROS P\n"
                                "WHERE TR.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND P.ENVIAR_EMAIL_BOLETO = 1\n"
                                "AND TR.SEQUENCIAL_TITULO_RECEBER = :SEQ AND ROWNUM = 1"),
                 chave)
            .isNull())
        return true;

    TQuery qryDadosEmail;
    qryDadosEmail.setDatabaseName(QStringLiteral("Data_Base"));
    qryDadosEmail.SQL().setText(QStringLiteral(
        "SELECT P.ENVIAR_EMAIL_BOLETO, P.ID_AUTO_TEXTO, AT.ASSUNTO, AT.MENSAGEM, PN.REMETENTE_DEFAULT,\n"
        "       PN.ID_PROCESSO_NOTIFICACAO, C.ID_ENTIDADE, C.RAZAO_SOCIAL, C.CGC CLIENTE_CNPJ, T.CODIGO_EMPRESA,\n"
        "       T.SEQUENCIAL_TITULO_RECEBER, T.DATA_VENCIMENTO, E.CGC EMPRESA_CNPJ, E.RAZAO_SOCIAL EMPRESA_RAZAO_SOCIAL,\n"
        "       E.ENDERECO EMPRESA_ENDERECO, E.CEP EMPRESA_CEP, E.UF EMPRESA_UF, E.CIDADE EMPRESA_CIDADE,\n"
        "       (SELECT MIN(NS.NOTA_SAIDA) FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
        "          JOIN KARVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA\n"
        "         WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER) NOTA_SAIDA\n"
        "  FROM KARVO_FIN.TITULO_RECEBER T\n"
        "  JOIN KARVO_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA AND P.ENVIAR_EMAIL_BOLETO = 1\n"
        "  JOIN KARVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
        "  JOIN KARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
        "  LEFT JOIN KARVO.AUTO_TEXTO AT ON AT.ID_AUTO_TEXTO = P.ID_AUTO_TEXTO\n"
        "  LEFT JOIN KARVO.PROCESSO_NOTIFICACAO PN ON PN.ID_PROCESSO_NOTIFICACAO = AT.ID_PROCESSO_NOTIFICACAO\n"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"));
    qryDadosEmail.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->setValue(SequencialTitulo);
    qryDadosEmail.Open();
    // A live view over the local query, which therefore stays open until the function ends. With
    // no row the entity reads as null and the address list comes out empty, so the next line can
    // run before the empty test.
    const Registro d = linhaDe(&qryDadosEmail);
    const QString destinatarios = emailsFinanceirosEntidade(d[QStringLiteral("ID_ENTIDADE")]);

    // The company is already known to send e-mail, so an empty result here comes from the inner
    // joins, such as a title whose client or company row is not found. It is reported but returned
    // as success, so it does not cancel printing.
    if (qryDadosEmail.IsEmpty()) {
        if (consoleAtual) {
            consoleAtual->exibirLog(utf8("Esta empresa não está com parâmetros de Notificação configurados."), Qt::red);
        } else {
            const QString texto = utf8("ATENÇÃO! Esta empresa não está com parâmetros de Notificação configurados.");
            if (ImpressaoBoletoPelaTelaTituloReceber) throw std::runtime_error(texto.toStdString());
            MessageDlg(texto, mtWarning, mbOK);
        }
        return true;
    }

    TF_Notify* notify = TForm::Create<TF_Notify>(this);
    // Releases the notification form on each way out below, after notificar has finished with it.
    struct Libera {
        TF_Notify* f;
        ~Libera() { f->Free(); }
    } libera{notify};
    TListaNotificacoes lista;
    auto n = std::make_unique<TNotificacoes>();
    n->chave = SequencialTitulo;
    n->tabela = QStringLiteral("KARVO_FIN.TITULO_RECEBER");
    n->remetente = d[QStringLiteral("REMETENTE_DEFAULT")];
    n->destinatario = destinatarios;
    n->assunto = d[QStringLiteral("ASSUNTO")];
    n->mensagem = d[QStringLiteral("MENSAGEM")];
    n->nome = d[QStringLiteral("RAZAO_SOCIAL")];
    n->codigoEmpresa = d[QStringLiteral("CODIGO_EMPRESA")];
    n->idProcesso = d[QStringLiteral("ID_PROCESSO_NOTIFICACAO")];
    // Points into the notification, so the tags are added before its ownership moves to the list.
    TEntidade* e = n->Entidade;
    e->idEntidade = d[QStringLiteral("ID_ENTIDADE")];
    // Each tag has the name of its column in angle brackets: column EMPRESA_UF fills the tag
    // <EMPRESA_UF>.
    for (const char* c : {"EMPRESA_CNPJ", "EMPRESA_RAZAO_SOCIAL", "EMPRESA_ENDERECO", "EMPRESA_CEP", "EMPRESA_UF",
                          "EMPRESA_CIDADE", "CLIENTE_CNPJ"})
        e->adicionarTag(QStringLiteral("<%1>").arg(QLatin1String(c)), d.texto(QLatin1String(c)));
    e->adicionarTag(QStringLiteral("<CLIENTE_RAZAO_SOCIAL>"), d.texto(QStringLiteral("RAZAO_SOCIAL")));
    // These tags are registered with empty text because this notification computes no balances for
    // them.
    for (const char* c : {"CLIENTE_LISTA_ATRASADOS", "CLIENTE_TOTAL_ATRASADOS", "CLIENTE_LISTA_VENCER",
                          "CLIENTE_TOTAL_VENCER", "CLIENTE_LISTA_ABERTOS", "CLIENTE_TOTAL_ABERTOS",
                          "CLIENTE_LIMITE_CREDITO", "CLIENTE_SALDO_LIMITE_CREDITO"})
        e->adicionarTag(QStringLiteral("<%1>").arg(QLatin1String(c)), QString());
    e->adicionarTag(QStringLiteral("<TITULO_DATA_VENCIMENTO>"),
                    d.dataHora(QStringLiteral("DATA_VENCIMENTO")).date().toString(QStringLiteral("dd/MM/yyyy")));
    e->adicionarTag(QStringLiteral("<TITULO_NUMERO_NOTA>"), d.texto(QStringLiteral("NOTA_SAIDA")));

    TAnexo anexo;
    // A slip just generated arrives with its path; otherwise the stored one is loaded. If neither
    // gives a file, the message has no attachment and no <LISTA_ANEXO> tag.
    const QString caminho = Caminho.isEmpty() ? carregarBoleto(SequencialTitulo) : Caminho;
    if (!caminho.isEmpty()) {
        const QString nome = QFileInfo(caminho).fileName();
        anexo.nomeArquivo = nome;
        anexo.caminhoArquivo = caminho;
        anexo.tamanhoArquivo = notify->getTamanhoArquivoFormatado(caminho);
        anexo.idEntidade = 0;
        // The list receives the address of the local attachment, which must stay alive until
        // notificar returns. That holds because the call is made in this same scope.
        n->ListaAnexos.emplace_back(nome, &anexo);
        e->adicionarTag(QStringLiteral("<LISTA_ANEXO>"), nome);
    }

    const QString remetente = d.texto(QStringLiteral("REMETENTE_DEFAULT")).trimmed();
    // Both ends of the message are needed. Blanks are trimmed first, so an address made only of
    // spaces counts as missing.
    if (!destinatarios.trimmed().isEmpty() && !remetente.isEmpty()) {
        lista.push_back(std::move(n));
        return notify->notificar(lista);
    }

    // Limited to the first occurrence, so a batch of fifty titles without addresses logs the
    // problem once. Without a console the function just returns false.
    if (consoleAtual && !emailAusenteRegistrado) {
        auto nf = s.prepare(QStringLiteral(
            "select nf.numero_documento,\nnf.serie\n"
            "  from KARVO_FIN.TITULO_RECEBER T, KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER R, KARVO_MAT.NOTA_SAIDA NS,\n"
            "       KARVO_NFE.NOTA_FISCAL NF\n"
            " where T.SEQUENCIAL_TITULO_RECEBER = :SEQ\n"
            "   and R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
            "   and NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA\n"
            "   and NF.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA\n"
            "and NS.situacao = 'I'\nand nf.situacao ='A'"));
        nf->bind(QStringLiteral("SEQ"), SequencialTitulo);
        nf->execute();
        QString numero, serie;
        // A title with no issued and authorised invoice linked to it leaves number and series
        // blank, and the message is still logged.
        if (nf->next()) {
            numero = data::variantToString(nf->value(0));
            serie = data::variantToString(nf->value(1));
        }
        if (remetente.isEmpty())
            consoleAtual->exibirLog(utf8("É necessário informar o email do remetente(Processo Notificação 1) para a NFe ") +
                                        numero + utf8(" série ") + serie,
                                    Qt::red);
        // Tested apart from the sender, so when both are missing both lines appear before the flag
        // is set.
        if (destinatarios.trimmed().isEmpty())
            consoleAtual->exibirLog(utf8("É necessário informar o email do destinatário(Grupo Financeiro dos emails da "
                                         "Entidade) para a NFe ") +
                                        numero + utf8(" série ") + serie,
                                    Qt::red);
        emailAusenteRegistrado = true;
    }
    return false;
}

// Returns the bank's receipt template, or an empty string when the bank is unknown or has none.
// The caller uses the empty string to choose the component's own receipt.
QString TF_eDocImpressaoBoleto::htmlBoletoCobreBemX(const QVariant& banco) {
    const QVariant v = sessao().scalar(QStringLiteral("SELECT B.HTML_BOLETO_COBREBEMX\nFROM KARVO_FIN.BANCO B\n"
                                                      "WHERE B.CODIGO_BANCO = :BANCO\nAND B.HTML_BOLETO_COBREBEMX IS NOT NULL"),
                                       {{QStringLiteral("BANCO"), banco}});
    return data::isNullValue(v) ? QString() : v.toString();
}

// Fills the account's properties from the title's row, the agency and the settings file. It needs
// Q_ParametrosFinanceiro open, and stops the run when the image path is null because the barcode
// images and the logo are addressed from it.
void TF_eDocImpressaoBoleto::configurarContaCobreBemX(const Registro& linha) {
    const Registro pf = linhaDe(Q_ParametrosFinanceiro);
    if (pf.nulo(QStringLiteral("CAMINHO_IMAGENS_COBREBEMX"))) {
        if (ImpressaoBoletoPelaTelaTituloReceber)
            throw std::runtime_error(utf8("É necessário informar o caminho das imagens nos Parâmetros Financeiro!").toStdString());
        MessageDlg(utf8("É necessário informar o caminho das imagens nos Parâmetros Financeiro! "), mtError, mbOK);
        Abort();
    }
    abreAgencia(linha);
    const Registro ag = copiaDe(Q_AgenciaBoleto);
    auto& c = *CobreBemX;
    c.CodigoBanco = linha.texto(QStringLiteral("CODIGO_BANCO"));
    QString agencia = ag.texto(QStringLiteral("CODIGO_AGENCIA_DEFAULT"));
    // Agency "1234" with digit "5" becomes "1234-5", which the printing step splits again at the
    // dash. A blank digit adds no dash, so the printed digit stays empty.
    if (!ag.texto(QStringLiteral("DIGITO_AGENCIA_DEFAULT")).trimmed().isEmpty())
        agencia += QLatin1Char('-') + ag.texto(QStringLiteral("DIGITO_AGENCIA_DEFAULT"));
    c[QStringLiteral("CodigoAgencia")] = agencia;
    c[QStringLiteral("NumeroContaCorrente")] = linha.texto(QStringLiteral("conta_corrente_default")) + QLatin1Char('-') +
                                               linha.texto(QStringLiteral("digito_conta_corrente_default"));
    c[QStringLiteral("CodigoCedente")] = linha.texto(QStringLiteral("CODIGO_CEDENTE_FORMATADO")).trimmed();
    c[QStringLiteral("InicioNossoNumero")] = QStringLiteral("1");
    c[QStringLiteral("FimNossoNumero")] = QStringLiteral("4");
    c[QStringLiteral("ProximoNossoNumero")] = QStringLiteral("2");
    // The mail defaults come from the settings; the password is handed over, never shown or logged.
    QSettings cfg(hostdb::settingsPath(sessao().path()), QSettings::IniFormat);
    const QString e = QStringLiteral("PadroesBoleto.PadroesBoletoEmail.");
    // Without a setting the mail server defaults to localhost on port 25; the user name has no
    // default and stays null.
    c[e + QStringLiteral("SMTP.Servidor")] = cfg.value(QStringLiteral("cobrebemx/smtp_servidor"), QStringLiteral("localhost"));
    c[e + QStringLiteral("SMTP.Porta")] = cfg.value(QStringLiteral("cobrebemx/smtp_porta"), 25);
    c[e + QStringLiteral("SMTP.Usuario")] = cfg.value(QStringLiteral("cobrebemx/smtp_usuario"));
    c[e + QStringLiteral("SMTP.Senha")] = cfg.value(QStringLiteral("cobrebemx/smtp_senha"));
    c[e + QStringLiteral("URLImagensCodigoBarras")] = cfg.value(QStringLiteral("cobrebemx/url_imagens_codigo_barras"));
    c[e + QStringLiteral("URLLogotipo")] = cfg.value(QStringLiteral("cobrebemx/url_logotipo"));
    c[e + QStringLiteral("PadroesEmail.Assunto")] = utf8("Boleto de Cobrança");
    c[e + QStringLiteral("PadroesEmail.EmailFrom.Endereco")] = linha[QStringLiteral("EMAIL_FINANCEIRO")];
    c[e + QStringLiteral("PadroesEmail.EmailFrom.Nome")] = linha[QStringLiteral("NOME_EMPRESA")];
    c[e + QStringLiteral("PadroesEmail.FormaEnvio")] = 0;
    QString caminho = pf.texto(QStringLiteral("CAMINHO_IMAGENS_COBREBEMX"));
    // The file name is appended directly, so the separator is guaranteed first: D:\imagens gives
    // D:\imagens\BannerCBX.gif, and a path that already ends in a backslash is left as it is.
    if (!caminho.endsWith(QLatin1Char('\\'))) caminho += QLatin1Char('\\');
    const QString i = QStringLiteral("PadroesBoleto.PadroesBoletoImpresso.");
    c[i + QStringLiteral("CaminhoImagensCodigoBarras")] = caminho;
    CaminhoExe = caminho + QStringLiteral("BannerCBX.gif");
    c[i + QStringLiteral("ArquivoLogotipo")] = CaminhoExe;
    c[i + QStringLiteral("MargemSuperior")] = 3;
}

// Leaves exactly one document in the account, holding the title's data under the property names
// that ImprimeBoletosSemPreview looks up. Relies on NumeroBoletoTitulo being set by numeraTitulo.
void TF_eDocImpressaoBoleto::adicionarDocumentoCobreBemX(const Registro& linha) {
    auto& c = *CobreBemX;
    // Emptied first because printing walks the whole list, and an older document would be printed
    // again.
    c.DocumentosCobranca.clear();
    const QString i = QStringLiteral("PadroesBoleto.PadroesBoletoImpresso.");
    const QString html = htmlBoletoCobreBemX(linha[QStringLiteral("CODIGO_BANCO")]);
    if (!html.isEmpty()) {
        // This exact layout name is what makes the printing step hook in the HTML receipt, so the
        // two spellings must stay equal.
        c[i + QStringLiteral("LayoutBoleto")] = QStringLiteral("PadraoReciboPersonalizado");
        c[i + QStringLiteral("HTMLReciboPersonalizado")] = html;
    } else {
        c[i + QStringLiteral("LayoutBoleto")] = QStringLiteral("CarnetReciboTopo");
    }
    // The observation with its placeholders (value option 0).
    Observacao o;
    {
        // The observation follows the bank that actually collects: the correspondent when there is
        // one, otherwise the title's own bank.
        const QVariant banco = linha.nulo(QStringLiteral("BANCO_CORRESPONDENTE")) ? linha[QStringLiteral("CODIGO_BANCO")]
                                                                                    : linha[QStringLiteral("BANCO_CORRESPONDENTE")];
        TgbTitulo rascunho;
        // An overlay on the row: BANCO_OBSERVACAO answers with the bank chosen above and other
        // columns pass through. It holds the row by reference, so it must not be used beyond this
        // block.
        Registro l2 = Registro([&linha, banco](const QString& col) {
            return col.compare(QLatin1String("BANCO_OBSERVACAO"), Qt::CaseInsensitive) == 0 ? banco : linha[col];
        });
        ContextoBoleto ctx;
        ctx.OpcaoValor = 0;
        ctx.Metodo_Faturamento = Metodo_Faturamento;
        ctx.Calculo_Mora = Calculo_Mora;
        // The draft slip only satisfies the call and is discarded with the block; the text and the
        // flags in the returned observation are what is used.
        o = MontaInstrucoes(sessao(), rascunho, l2, ctx);
    }
    // Set before the discount is worked out below, which depends on it.
    ObservacaoValorAbatimento = o.ObservacaoValorAbatimento;
    const QString hoje = hostdb::clock::today().toString(QStringLiteral("dd/MM/yyyy"));
    QVariantMap& d = c.Add();
    d[QStringLiteral("NumeroDocumento")] = NomeArquivoValido(linha.texto(QStringLiteral("numero_documento")));
    d[QStringLiteral("NomeSacado")] = linha[QStringLiteral("nome_cliente")];
    // Only type "F" is written as a person; other values, including an absent type, are written as
    // a company. Exactly one of the two keys is set, because the printing step tells them apart by
    // testing for the company key.
    d[linha.texto(QStringLiteral("tipo_inscricao")) != QLatin1String("F") ? QStringLiteral("CNPJSacado")
                                                                           : QStringLiteral("CPFSacado")] =
        linha[QStringLiteral("cnpj_cliente")];
    d[QStringLiteral("EnderecoSacado")] = linha[QStringLiteral("endereco")];
    d[QStringLiteral("BairroSacado")] = linha[QStringLiteral("bairro")];
    d[QStringLiteral("CidadeSacado")] = linha[QStringLiteral("cidade")];
    d[QStringLiteral("EstadoSacado")] = linha[QStringLiteral("uf")];
    d[QStringLiteral("CepSacado")] = linha[QStringLiteral("cep")];
    d[QStringLiteral("DataDocumento")] = hoje;
    // With no due date the key is left out, and the slip gets a null date when it is printed.
    if (!linha.nulo(QStringLiteral("data_vencimento")))
        d[QStringLiteral("DataVencimento")] = linha.dataHora(QStringLiteral("data_vencimento")).toString(QStringLiteral("dd/MM/yyyy"));
    d[QStringLiteral("DataProcessamento")] = hoje;
    d[QStringLiteral("ValorDocumento")] = linha.numero(QStringLiteral("valor"));
    // The same MORA_DIARIA is an amount under most methods and a percentage under METODO_C, so it
    // goes to a different property in each case. A value of 2 means two currency units a day in
    // the first case and 2 percent in the second.
    if (Calculo_Mora != QLatin1String("METODO_C"))
        d[QStringLiteral("ValorJurosDiaAtraso")] = linha.numero(QStringLiteral("MORA_DIARIA"));
    else
        d[QStringLiteral("PercentualJurosDiaAtraso")] = linha.numero(QStringLiteral("MORA_DIARIA"));
    // The fine follows the same pattern with its own setting: METODO_A makes it a percentage,
    // other methods an amount.
    if (Calculo_Multa != QLatin1String("METODO_A"))
        d[QStringLiteral("valorMultaAtraso")] = linha.numero(QStringLiteral("Multa"));
    else
        d[QStringLiteral("PercentualMultaAtraso")] = linha.numero(QStringLiteral("Multa"));
    // The discount is printed only if the company's parameter is 1 and the observation does not
    // already report it. A discount of 12.50 with parameter 1 and flag 0 stays 12.50; with flag 1,
    // or another parameter value, it becomes 0.
    const bool semDesconto = linhaDe(Q_Parametros).numero(QStringLiteral("DESCONTO_ABATIMENTO_BOLETO")) != 1 ||
                             ObservacaoValorAbatimento == 1;
    d[QStringLiteral("ValorDesconto")] = semDesconto ? 0.0 : linha.numero(QStringLiteral("desconto_abatimento"));
    d[QStringLiteral("ValorOutrosAcrescimos")] = 0;
    d[QStringLiteral("Demonstrativo")] = QString();
    d[QStringLiteral("InstrucoesCaixa")] = o.texto;
    d[QStringLiteral("EnderecosEmailSacado")] = QVariantList{QVariantMap{{QStringLiteral("Nome"), d[QStringLiteral("NomeSacado")]},
                                                                         {QStringLiteral("Endereco"), QString()}}};
    d[QStringLiteral("ControleProcessamentoDocumento.Imprime")] = 0;
    d[QStringLiteral("ControleProcessamentoDocumento.EnviaEmail")] = 0;
    d[QStringLiteral("ControleProcessamentoDocumento.GravaRemessa")] = 0;
    d[QStringLiteral("NossoNumero")] = NumeroBoletoTitulo;
    bool numero = false;
    const double nn = NumeroBoletoTitulo.toDouble(&numero);
    if (!NumeroBoletoTitulo.isEmpty()) d[QStringLiteral("CalculaDacNossoNumero")] = true;
    // Rejects an empty number, one with characters that are not numeric, and one made of zeros
    // such as "000". The conversion serves only this test; the document keeps the text, with its
    // leading zeros. Stopping here prevents the print, which comes after this method.
    if (NumeroBoletoTitulo.isEmpty() || !numero || nn == 0) {
        const QString texto = utf8("Nosso Número em branco ou Inválido (") + NumeroBoletoTitulo + QLatin1Char(')');
        if (ImpressaoBoletoPelaTelaTituloReceber) throw std::runtime_error(texto.toStdString());
        MessageDlg(texto, mtError, mbOK);
        Abort();
    }
}

// Prints a single title through the collection component. Configuring, adding the document and
// printing must stay in this order, because printing reads what the first two steps wrote.
void TF_eDocImpressaoBoleto::imprimirBoletoCobreBemX(const Registro& linha) {
    // A new account object for each title, so no property from an earlier one survives.
    CobreBemX = std::make_shared<TCobreBemXContaCorrente>();
    // One copy serves both steps, so account and document describe the same row.
    const Registro copia = copiaDe(Q_Impressao_Boleto_Laser);
    configurarContaCobreBemX(copia);
    adicionarDocumentoCobreBemX(copia);
    (void)linha;
    CobreBemX->ImprimeBoletosSemPreview();
}

// Prints or previews the selection straight from the shared slip object. Unlike GerarBoleto, it
// stores no PDF, sends no notification and does not look for an existing slip. It takes the
// server's date and time as the base date and value option 0.
void TF_eDocImpressaoBoleto::B_ImpressaoLaserClick(QObject*) {
    hostdb::Session& s = sessao();
    preparaSelecao(consoleComAba(true, false), true, QStringLiteral(" ORDER BY t.nota_saida "), DataHoraServidor(), 0);
    TQuery* q = Q_Impressao_Boleto_Laser;
    if (q->IsEmpty()) falha(utf8("Não há boletos a serem impressos!"));
    const Registro linha = linhaAtual();
    verificaBancoConta(linha);
    verificaDlls();
    abreParametros(linha);
    const Registro parametros = copiaDe(Q_Parametros);
    const Registro dadosCedente = copiaDe(Q_DadosCedente);
    for (; !q->Eof(); q->Next()) {
        numeraTitulo(linha);
        Q_ParametrosFinanceiro->Close();
        Q_ParametrosFinanceiro->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->setValue(linha[QStringLiteral("CODIGO_EMPRESA")]);
        Q_ParametrosFinanceiro->Open();
        ContextoBoleto ctx = contexto(0, dadosCedente, parametros, copiaDe(Q_ParametrosFinanceiro));
        // Tells PreencheBoleto that the slip is being filled for this button.
        ctx.BotaoImpressao = true;
        PreencheBoleto(s, gbBoleto, copiaDe(q), ctx);
        Q_AgenciaBoleto->Close();
        // This button codes the beneficiary alike for every bank.
        TCedente& ced = gbBoleto.Cedente;
        // Applied after PreencheBoleto, so these values are the ones printed. Code 12345 becomes
        // "000012345"; a code longer than nine digits is not cut, and a null code stays empty
        // instead of turning into zeros.
        ced.CodigoCedente = linha.nulo(QStringLiteral("CODIGO_CEDENTE"))
                                ? QString()
                                : QString::number(qlonglong(linha.numero(QStringLiteral("CODIGO_CEDENTE"))))
                                      .rightJustified(9, QLatin1Char('0'));
        ced.DigitoCodigoCedente = linha.texto(QStringLiteral("DIGITO_CEDENTE"));
        ced.CodigoConvenio = linha.texto(QStringLiteral("CODIGO_EMPRESA_BANCO"));
        // For bank code 604 the title's own beneficiary name is preferred, and the company name is
        // used when that one is empty.
        if (int(Codigo_Banco) == 604)
            ced.Nome = linha.texto(QStringLiteral("nome_cedente")).isEmpty() ? dadosCedente.texto(QStringLiteral("cedente"))
                                                                             : linha.texto(QStringLiteral("nome_cedente"));
        // Each title is printed or previewed inside the loop, since the next pass fills the same
        // slip object again.
        if (Imprimir != 0)
            gbBoleto.Imprimir();
        else
            gbBoleto.Visualizar();
    }
}

// Builds the trade bill report: one detail band per row of Q_Duplicata, holding two copies of the
// same form. The query takes its notes from KARVO.CLAUSULA_IN under key 8, so that list has to be
// filled before the report reads its data.
std::unique_ptr<report::Document> TF_eDocImpressaoBoleto::ppRpDuplicata() {
    auto d = std::make_unique<report::Document>();
    // The form owns the pipeline and the document only points at it, so the form must outlive the
    // document. Another call replaces the pipeline, after which a document from an earlier call
    // must no longer be used.
    duplicataPipeline_ = std::make_unique<report::DataSetPipeline>(*Q_Duplicata);
    d->setPipeline(duplicataPipeline_.get());
    d->title = QStringLiteral("DUPLICATA DE VENDA MERCANTIL");
    auto& det = d->detail();
    // Room for two copies of 135 mm each.
    det.height = 270;
    const QString moeda = QStringLiteral("#,0.00;-#,0.00");
    const QString dataF = QStringLiteral("dd/mm/yyyy");
    for (int via = 0; via < 2; ++via) {
        // The first copy starts at 0 and the second at 135. The frame is 130 mm high, which leaves
        // 5 mm between the copies; coordinates below are relative to the copy.
        const double y = via * 135.0;
        // The prefix keeps element names distinct between the copies: V1_Moldura and V2_Moldura.
        const QString p = via ? QStringLiteral("V2_") : QStringLiteral("V1_");
        auto nome = [&](const char* n) { return p + QLatin1String(n); };
        // Adds a fixed text shifted to the current copy and returns the element, so that alignment
        // or font can be changed in the same statement.
        auto rotulo = [&](const char* n, const QRectF& r, const char* t) -> report::Element& {
            return det.addLabel(nome(n), r.translated(0, y), utf8(t));
        };
        // The same for a value read from a column of the row, with an optional display format.
        auto campo = [&](const char* n, const QRectF& r, const char* f, const QString& fmt = {}) -> report::Element& {
            return det.addField(nome(n), r.translated(0, y), QLatin1String(f), fmt);
        };
        det.addShape(nome("Moldura"), QRectF(0, 0, 190, 130).translated(0, y));
        auto& logo = det.addImage(nome("Logotipo"), QRectF(2, 2, 30, 15).translated(0, y));
        logo.field = QStringLiteral("LOGOTIPO");
        logo.imageMode = report::ImageMode::KeepAspect;
        rotulo("Via", {160, 2, 28, 5}, via ? "2ª Via" : "1ª Via").alignment = Qt::AlignRight | Qt::AlignTop;
        rotulo("L_Emissao", {130, 8, 36, 5}, "DATA DE EMISSÃO:");
        campo("F_Emissao", {166, 8, 22, 5}, "DATA_EMISSAO", dataF);
        // Four centred lines of company data, 5 mm apart, between the logo and the issue date.
        for (const auto& [n, f, yy] : {std::tuple{"Empresa", "EMPRESA", 2.0}, std::tuple{"Endereco", "ENDERECO_EMPRESA", 7.0},
                                       std::tuple{"CidadeFone", "CIDADE_FONE_EMPRESA", 12.0},
                                       std::tuple{"Inscricoes", "CNPJ_INSC_EMPRESA", 17.0}}) {
            auto& e = campo(n, {35, yy, 95, 5}, f);
            e.alignment = Qt::AlignHCenter | Qt::AlignTop;
        }
        det.addShape(nome("Instituicao"), QRectF(148, 13, 40, 12).translated(0, y));
        rotulo("L_Instituicao", {150, 14, 38, 10}, "Para uso da Instituição Financeira").wordWrap = true;
        rotulo("L_Fatura", {2, 25, 60, 5}, "F A T U R A").font.setBold(true);
        rotulo("L_FaturaValor", {2, 30, 30, 5}, "Valor R$");
        campo("F_FaturaValor", {2, 35, 30, 5}, "VALOR_FATURA", moeda);
        rotulo("L_FaturaNumero", {32, 30, 30, 5}, "Número");
        campo("F_FaturaNumero", {32, 35, 30, 5}, "NUMERO_FATURA");
        rotulo("L_Duplicata", {64, 25, 60, 5}, "D U P L I C A T A").font.setBold(true);
        rotulo("L_DuplicataValor", {64, 30, 30, 5}, "Valor R$");
        campo("F_DuplicataValor", {64, 35, 30, 5}, "VALOR_DUPLICATA", moeda);
        rotulo("L_DuplicataOrdem", {94, 30, 30, 5}, "N° Ordem");
        campo("F_DuplicataOrdem", {94, 35, 30, 5}, "NUMERO_DUPLICATA");
        rotulo("L_Vencimento", {126, 30, 30, 5}, "VENCIMENTO");
        campo("F_Vencimento", {126, 35, 30, 5}, "DATA_VENCIMENTO", dataF);
        rotulo("L_Desconto", {2, 42, 24, 5}, "Desconto de ");
        campo("F_Desconto", {26, 42, 24, 5}, "DESCONTO", moeda);
        rotulo("L_Ate", {50, 42, 8, 5}, " até ");
        campo("F_DataDesconto", {58, 42, 24, 5}, "DATA_DESCONTO", dataF);
        // Label, column and height of each payer line, from 50 to 85 mm in steps of 5. CIDADE is
        // used twice, for the town and for the place of payment.
        const struct { const char* n; const char* t; const char* f; double yy; } sacado[] = {
            {"Sacado", "Nome Sacado:", "SACADO", 50}, {"EnderecoSacado", "Endereço:", "ENDERECO", 55},
            {"Municipio", "Município:", "CIDADE", 60}, {"Estado", "Estado:", "UF", 65}, {"Cep", "Cep:", "CEP", 70},
            {"Praca", "Praça Pagto.:", "CIDADE", 75}, {"Cnpj", "Insc. CNPJ N°:", "CNPJ", 80},
            {"InscEst", "Inscr. Est. N°:", "INSCRICAO_ESTADUAL", 85}};
        for (const auto& c : sacado) {
            rotulo((QByteArray("L_") + c.n).constData(), {2, c.yy, 30, 5}, c.t);
            campo((QByteArray("F_") + c.n).constData(), {32, c.yy, 150, 5}, c.f);
        }
        rotulo("L_Extenso1", {2, 92, 30, 5}, "VALOR POR");
        rotulo("L_Extenso2", {2, 97, 30, 5}, "EXTENSO");
        // The amount in words can be long, so it wraps within 10 mm, the height of the two label
        // lines beside it.
        campo("F_Extenso", {32, 92, 156, 10}, "VALOR_EXTENSO").wordWrap = true;
        campo("F_Mensagem", {2, 104, 186, 10}, "MENSAGEM").wordWrap = true;
        rotulo("L_EmAceite", {2, 116, 60, 5}, "Em ______/_______/_______");
        rotulo("L_DataAceite", {2, 121, 60, 5}, "Data do Aceite");
        // The signature lines share the top of the labels below, so each caption sits directly
        // under its line.
        det.addLine(nome("LinhaSacado"), QRectF(70, 121, 55, 5).translated(0, y));
        det.addLine(nome("LinhaEmitente"), QRectF(130, 121, 58, 5).translated(0, y));
        rotulo("L_AssSacado", {70, 121, 55, 5}, "Assinatura do Sacado");
        rotulo("L_AssEmitente", {130, 121, 58, 5}, "Assinatura do emitente");
        // The company name goes 5 mm above the issuer's line, where the issuer signs.
        campo("F_EmpresaAss", {130, 116, 58, 5}, "EMPRESA");
    }
    return d;
}
