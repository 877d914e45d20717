/*
 * Prints the sanitary certificate or the transit guide of one note on a text page addressed by
 * line and column. The dialog takes what the database does not hold (seal, plate, transport), and
 * B_VisualizaClick opens the report query, sizes the page for the configured routine, opens the
 * print job and runs that routine by name. The routine gets the form back through a pointer,
 * prints the product lines and calls one of the totals methods, which fill a Bloco of positions
 * for imprimeBloco. Routine and totals share the form's queries, totals and DIVERSOS flags, so the
 * queries must be open and the totals summed before a block is printed.
 */
#include "invoices/certificates/rel_nota_avulsa_certificado_sanitario.h"

#include "invoices/list/nota_avulsa.h"

#include "edoc/consoles/shared/criacao_console.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/print_routines.h"
#include "framework/routines/text_sql.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/routines/utilities.h"

#include <data/data.h>
#include <data/format.h>
#include <hostdb/clock.h>
#include <textprint/rdprint.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/services.h>

#include <algorithm>
#include <cmath>

#include <QGridLayout>
#include <QTimeEdit>

// Points to the form created last. The constructor sets it and the destructor clears it, so it is
// null while no such form exists.
TF_Rel_Nota_Avulsa_Certificado_Inspecao* F_Rel_Nota_Avulsa_Certificado_Inspecao = nullptr;

namespace certificados {

namespace {

// One row of the tables below: a routine's configured name and its page geometry.
struct Linha {
    const char* nome;
    Geometria g;
};

}  // namespace

// True for the guide routines that need the edible check before printing. B_VisualizaClick then
// queries the note's products and keeps the result in layout_comestivel; for one of the two the
// result also changes the page size.
bool DependeComestivel(const QString& rotina) {
    const QString r = rotina.trimmed();
    return r == "ex_impressao_guia_transito_tolvame_beef" || r == "ex_impressao_guia_transito_wexmora";
}

// Page size for a routine, as lines, columns, lines per inch and characters per inch. A zero means
// "leave as it is": the caller skips it and RDprint1 keeps the value it already holds. So {51,
// 136, 0, 0} sets 51 lines and 136 columns and touches neither spacing nor pitch.
Geometria GeometriaRotina(Documento documento, const QString& rotina, bool comestivel) {
    const QString r = rotina.trimmed();
    if (documento == Documento::Guia) {
        if (r == "ex_impressao_guia_transito_tolvame_beef")
            return comestivel ? Geometria{63, 140, 8, 17} : Geometria{44, 136, 6, 17};
        // Names are compared whole and with case, and some of them mix cases, so an entry has to
        // be spelled exactly as in the configuration or the fallback applies.
        static const Linha guias[] = {
            {"ex_impressao_guia_transito_kestrum_para", {51, 136, 0, 0}},
            {"ex_impressao_guia_transito_dovanel", {57, 155, 8, 20}},
            {"ex_ImpressaoGuiaTransitoDovanelFennbrok", {57, 155, 8, 20}},
            {"ex_impressao_guia_transito_dovanel_orvenda", {57, 155, 8, 20}},
            {"ex_impressao_guia_transito_fennbrok", {44, 136, 6, 20}},
            {"ex_impressao_guia_transito_drosmet", {64, 160, 8, 17}},
            {"ex_impressao_guia_transito_yelbrant", {51, 136, 6, 17}},
            {"ex_ImpressaoGuiaTransitoCravunt", {48, 133, 6, 17}},
            {"ex_impressao_guia_transito_kofrun", {64, 133, 8, 17}},
            {"ex_impressao_guia_transito_zentabo_pomerwid", {48, 136, 0, 0}},
            {"ex_impressao_guia_transito_wexmora", {44, 136, 6, 17}},
        };
        for (const Linha& l : guias)
            if (r == QLatin1String(l.nome)) return l.g;
        // Fallback for a guide routine that is not in the table, including an empty setting: 44
        // lines by 136 columns, spacing and pitch untouched.
        return {44, 136, 0, 0};
    }
    static const Linha certificados[] = {
        {"ex_impressao_certificado_sanitario_valquern", {51, 0, 0, 0}},
        {"ex_impressao_certificado_sanitario_kestrum_para", {51, 0, 0, 0}},
        {"ex_impressao_certificado_sanitario_dovanel", {57, 155, 8, 20}},
        {"ex_impressao_certificado_sanitario_tressik", {57, 155, 8, 20}},
        {"ex_impressao_certificado_sanitario_dovanel_orvenda", {57, 155, 8, 20}},
        {"ex_ImpressaoCertificadoSanitarioDovanelFennbrok", {57, 155, 8, 20}},
        {"ex_impressao_certificado_sanitario_dovanel_lusmir", {57, 155, 8, 20}},
        {"ex_impressao_certificado_sanitario_drosmet", {64, 160, 8, 17}},
        {"ex_ImpressaoCertificadoSanitarioCravunt", {48, 133, 6, 17}},
        {"ex_impressao_certificado_sanitario_kofrun", {64, 133, 8, 17}},
        {"ex_impressao_certificado_sanitario_tolvame_beef", {44, 136, 6, 17}},
        {"ex_impressao_certificado_sanitario_wexmora", {48, 136, 6, 17}},
    };
    for (const Linha& l : certificados)
        if (r == QLatin1String(l.nome)) return l.g;
    // Fallback for a certificate routine not in the table: only the line count is set, to 44.
    return {44, 0, 0, 0};
}

// Builds the report query in three nested levels: the innermost groups the note's items by
// product, the middle one adds the minimum and maximum of each heading field over all rows, and
// the outer one compares the two. porProdutoSif adds the product/SIF column and drops
// DATA_EMISSAO. Each row is still one product group, because both parts of the new column are
// grouped on anyway.
QString SqlRelatorio(bool porProdutoSif) {
    // The same expression goes into the select list and the GROUP BY, as SQL requires of a column
    // that is not aggregated; keep both uses in step.
    const QString sif = porProdutoSif ? QStringLiteral("P.CODIGO_PRODUTO || '/' || E.SIF") : QString();
    // The line break after the opening SQL comment ends that comment; without it the first columns
    // would be swallowed. The product is an outer join, so an item without a product record still
    // prints under its own description. A note whose SITUACAO is not 'I' gives no rows, which the
    // caller reports as having no products.
    QString interno = QString::fromUtf8(
                          "SELECT --GESTÃO VENDAS\n") +
                      (porProdutoSif ? sif + " CODIGO_PRODUTO_SIF,\n" : QString()) +
                      QString::fromUtf8(
                          "       NVL(P.DESCRICAO_CERTIFICADO, I.DESCRICAO) DESCRICAO, I.CODIGO_UNIDADE_MEDIDA VOLUME1,\n"
                          "       E.CIDADE || ' - ' || E.UF PONTO_EMBARQUE, E.CIDADE, E.ENDERECO || ' ' || E.NUMERO ENDERECO_ORIGEM,\n"
                          "       E.RAZAO_SOCIAL REMETENTE, E.RAZAO_SOCIAL EMBARCADOR, E.RAZAO_SOCIAL ESTABELECIMENTO_ORIGEM,\n"
                          "       MAX(N.MARCA) MARCA, MIN(NVL(EN.NOME, C.RAZAO_SOCIAL)) CLIENTE_NOME,\n"
                          "       MIN(EN.CIDADE || ' - ' || EN.UF) CLIENTE_DESTINO, MIN(EN.ENDERECO || ' ' || EN.NUMERO) CLIENTE_ENDERECO,\n"
                          "       MIN(N.NOTA_SAIDA) NOTA_SAIDA, SUM(I.QUANTIDADE) QUANTIDADE, SUM(I.PESO) PESO,\n") +
                      (porProdutoSif ? QString() : QStringLiteral("       MIN(N.DATA_EMISSAO) DATA_EMISSAO,\n")) +
                      QString::fromUtf8(
                          "       MIN(P.ESPECIE_VOLUME) VOLUME2, E.SIF, MIN(P.CODIGO_PRODUTO) PRODUTO\n"
                          "  FROM KARVO_MAT.ITEM_NOTA_SERVICO I\n"
                          "  JOIN KARVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
                          "  JOIN KARVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
                          "  LEFT JOIN KARVO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = C.ID_ENTIDADE\n"
                          "  JOIN KARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
                          "  LEFT JOIN KARVO_VEN.PRODUTO P ON P.CODIGO_PRODUTO = I.CODIGO_PRODUTO\n"
                          " WHERE N.SEQUENCIAL_NOTA_SAIDA = :NOTA_SAIDA AND N.SITUACAO = 'I'\n"
                          " GROUP BY ") +
                      (porProdutoSif ? sif + ", " : QString()) +
                      QStringLiteral(
                          "NVL(P.DESCRICAO_CERTIFICADO, I.DESCRICAO), I.CODIGO_UNIDADE_MEDIDA, P.CODIGO_PRODUTO, E.CIDADE, E.UF,\n"
                          "          E.ENDERECO, E.NUMERO, E.RAZAO_SOCIAL, E.SIF");
    // The window functions run over the whole result without collapsing it, so each product row
    // carries the same heading values and a routine may read them from whichever row is current.
    const QString meio = QStringLiteral(
                             "SELECT X.*, NVL(MAX(X.MARCA) OVER (), ' ') MARCA_NOTA,\n"
                             "       MIN(X.CLIENTE_NOME) OVER () CONSIGNATARIO_INI, MAX(X.CLIENTE_NOME) OVER () CONSIGNATARIO_FIM,\n"
                             "       MIN(X.CLIENTE_DESTINO) OVER () DESTINO_INI, MAX(X.CLIENTE_DESTINO) OVER () DESTINO_FIM,\n"
                             "       MIN(X.CLIENTE_ENDERECO) OVER () ENDERECO_DESTINO_INI,\n"
                             "       MAX(X.CLIENTE_ENDERECO) OVER () ENDERECO_DESTINO_FIM,\n"
                             "       MIN(X.NOTA_SAIDA) OVER () NOTA_INI, MAX(X.NOTA_SAIDA) OVER () NOTA_FIM,\n"
                             "       COUNT(*) OVER () QUANTIDADE_TOTAL, SUM(X.PESO) OVER () PESO_TOTAL\n"
                             "  FROM (") +
                         interno + ") X";
    // Equal ends print the value itself, different ends print "DIVERSOS", or a range for the note
    // numbers: 120 and 123 give "120 a 123". NVL to a blank lets two nulls compare as equal;
    // otherwise a missing destination would come out as "DIVERSOS". The volume kind comes from the
    // item when it has no product, else from the product.
    return QStringLiteral("SELECT /*PRG 6005*/ Y.*,\n"
                          "       CASE WHEN NVL(TO_CHAR(Y.NOTA_INI), ' ') = NVL(TO_CHAR(Y.NOTA_FIM), ' ') THEN TO_CHAR(Y.NOTA_INI)\n"
                          "            ELSE TO_CHAR(Y.NOTA_INI) || ' a ' || TO_CHAR(Y.NOTA_FIM) END NOTAS,\n"
                          "       CASE WHEN NVL(Y.CONSIGNATARIO_INI, ' ') = NVL(Y.CONSIGNATARIO_FIM, ' ') THEN Y.CONSIGNATARIO_INI\n"
                          "            ELSE 'DIVERSOS' END CONSIGNATARIO,\n"
                          "       CASE WHEN NVL(Y.DESTINO_INI, ' ') = NVL(Y.DESTINO_FIM, ' ') THEN Y.DESTINO_INI ELSE 'DIVERSOS' END DESTINO,\n"
                          "       CASE WHEN NVL(Y.ENDERECO_DESTINO_INI, ' ') = NVL(Y.ENDERECO_DESTINO_FIM, ' ') THEN Y.ENDERECO_DESTINO_INI\n"
                          "            ELSE 'DIVERSOS' END ENDERECO_DESTINO,\n"
                          "       CASE WHEN Y.PRODUTO IS NULL THEN Y.VOLUME1 ELSE Y.VOLUME2 END NATUREZA_VOLUME\n"
                          "  FROM (") +
           meio + ") Y\n ORDER BY Y.DESCRICAO";
}

// Turns CR and LF into blanks one for one, so the length stays the same.
QString RemoveChar(const QString& texto) {
    QString r = texto;
    // The scan covers as many characters as the trimmed text has. "A\r\nB\r\n" is 6 long and 4
    // when trimmed, so the first break becomes two blanks and the closing one stays.
    const qsizetype n = std::min(texto.trimmed().size(), texto.size());
    for (qsizetype i = 0; i < n; ++i)
        if (r[i] == QChar(13) || r[i] == QChar(10)) r[i] = ' ';
    return r;
}

namespace {

// The product lines of the plug-in's own forms, then the general totals.
void imprimeFormulario(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f, int primeiraLinha) {
    TQuery& q = *f.Q_Relatorio;
    TRDprint& r = *f.RDprint1;
    // Cleared for each run, as the same form can preview and then print.
    f.Total_Quantidade = f.Total_Peso = 0;
    q.First();
    // The starting values have to be set before the first VerificaDiversos call in the loop, which
    // compares against them. imprimeBloco also prints Consignatario_Ini as the consignee.
    f.Consignatario_Ini = q.FieldByName("CONSIGNATARIO")->AsString();
    f.Destino_Ini = q.FieldByName("DESTINO")->AsString();
    int linha = primeiraLinha;
    for (; !q.Eof(); q.Next()) {
        const double quantidade = q.FieldByName("QUANTIDADE")->AsFloat(), peso = q.FieldByName("PESO")->AsFloat();
        if (linha <= 20) {
            // Each text is cut to its column width so that it cannot run into the next one: 60
            // characters from column 3 end at 62, before the 12 that start at 66. The numbers are
            // padded to a fixed width to line up on the right.
            r.Imp(linha, 3, q.FieldByName("DESCRICAO")->AsString().left(60));
            r.Imp(linha, 66, q.FieldByName("NATUREZA_VOLUME")->AsString().left(12));
            r.Imp(linha, 80, FormatFloat(",0.00", quantidade).rightJustified(10));
            r.Imp(linha, 92, FormatFloat(",0.000", peso).rightJustified(15));
            ++linha;
        }
        f.Total_Quantidade += quantidade;
        f.Total_Peso += peso;
        f.VerificaDiversos();
    }
    // Leaves the query on a real row after the loop ran past the end, because the totals block
    // reads its heading fields from the current row.
    q.Last();
    f.ImprimeTotaisCertificadoSanitario();
}

}  // namespace

// Registers the form's own two layouts under their routine names, so that ExecutaRotinaImpressao
// can find them. They differ in the first product line: 12 for the certificate, 10 for the guide.
void registraRotinas() {
    RegistraRotinaImpressao(QString::fromUtf8(kRotinaCertificado), [](void* variavel) {
        // The argument is the address of a pointer to the form, not the form itself. It must match
        // what ExecutaImpressaoCertificado and ExecutaImpressaoGuia pass, since the cast from
        // void* checks nothing.
        imprimeFormulario(**static_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao**>(variavel), 12);
    });
    RegistraRotinaImpressao(QString::fromUtf8(kRotinaGuia), [](void* variavel) {
        imprimeFormulario(**static_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao**>(variavel), 10);
    });
}

// Lets the consoles open this dialog for a given note without including the form.
void registraImpressaoConsoles() {
    edoc::defineImpressaoCertificado([](QWidget* dono, const QVariant& nota) {
        auto* f = TForm::Create<TF_Rel_Nota_Avulsa_Certificado_Inspecao>(dono);
        // Frees the form on leaving the lambda, also when ShowModal throws.
        struct Libera {
            TF_Rel_Nota_Avulsa_Certificado_Inspecao* f;
            ~Libera() { f->Free(); }
        } libera{f};
        // Has to be set before ShowModal: FormShow already uses the note to find the company whose
        // parameters it loads.
        f->sequencialNotaSaida = nota;
        f->ShowModal();
    });
}

}  // namespace certificados

using certificados::Documento;

namespace {

TQuery* consulta(QObject* owner, const char* nome, const QString& sql) {
    auto* q = new TQuery(owner);
    q->setObjectName(nome);
    q->setDatabaseName("Data_Base");
    q->SQL().setText(sql);
    return q;
}

// A width of 0 leaves the field to the layout, for those that should stretch.
TEdit* campo(QWidget* parent, const char* nome, int largura) {
    auto* e = new TEdit(parent);
    e->setObjectName(nome);
    if (largura) e->setFixedWidth(largura);
    return e;
}

}  // namespace

TF_Rel_Nota_Avulsa_Certificado_Inspecao::TF_Rel_Nota_Avulsa_Certificado_Inspecao(QWidget* owner)
    : TF_Print_Form(owner) {
    setObjectName("F_Rel_Nota_Avulsa_Certificado_Inspecao");
    setCaption(QString::fromUtf8("Parâmetros de Impressão do Certificado / Guia"));
    F_Rel_Nota_Avulsa_Certificado_Inspecao = this;
    // Done before a print can be started, so the built-in routine names are known by the time the
    // configuration asks for one.
    certificados::registraRotinas();

    // Starts with the variant that has DATA_EMISSAO. B_VisualizaClick may replace its text with
    // that of Q_RelatorioZentabo, so the columns available depend on the configured guide.
    Q_Relatorio = consulta(this, "Q_Relatorio", certificados::SqlRelatorio(false));
    Q_RelatorioZentabo = consulta(this, "Q_RelatorioZentabo", certificados::SqlRelatorio(true));
    Q_Verifica_Imprime_Dados = consulta(this, "Q_Verifica_Imprime_Dados",
                                        "SELECT NVL(IMPRIME_DADOS_CERTIFICADO, 0) IMPRIME_DADOS_CERTIFICADO "
                                        "  FROM KARVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA");
    Q_Parametro_Impressao = consulta(this, "Q_Parametro_Impressao",
                                     "SELECT /*PRG 6005*/ NVL(SERIE, '1') SERIE, NVL(GRAUS, '0') GRAUS, NVL(VIAS, 3) VIAS, "
                                     "       INFORMAR_NUMERO_SIF FROM KARVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA");
    Q_Empresa_Nota = consulta(this, "Q_Empresa_Nota",
                              "SELECT E.CIDADE, E.RAZAO_SOCIAL NOME_EMPRESA, E.SIF FROM KARVO_MAT.NOTA_SAIDA N "
                              "  JOIN KARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
                              " WHERE N.SEQUENCIAL_NOTA_SAIDA = :NOTA");
    RDprint1 = new TRDprint(this);
    RDprint1->setObjectName("RDprint1");
    // Starting page: 44 lines by 142 columns, 6 lines per inch, 17 characters per inch. These
    // values stand wherever GeometriaRotina answers 0.
    RDprint1->TamanhoQteLinhas = 44;
    RDprint1->TamanhoQteColunas = 142;
    RDprint1->TamanhoQteLPP = textprint::Espacamento::Seis;
    RDprint1->FonteTamanhoPadrao = textprint::Pitch::S17cpp;
    // Runs on the printed text and takes the accents off, so callers can pass database text as it
    // is.
    RDprint1->FiltroTexto = [](const QString& t) { return RemoveAcentos(t); };
    RDprint1->Titulo = Caption();

    auto* corpo = new QWidget(this);
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(10, 10, 10, 10);
    g->setHorizontalSpacing(8);
    rgTipoDocumento = new TRadioGroup(corpo, "Tipo Documento");
    rgTipoDocumento->setObjectName("rgTipoDocumento");
    // The order matters: B_VisualizaClick reads index 0 as the guide and 1 as the certificate.
    rgTipoDocumento->setItems({QString::fromUtf8("Guia Trânsito"), QString::fromUtf8("Certificado Sanitário")});
    rgTipoDocumento->setColumns(2);
    // Nothing is preselected, so the user has to choose; B_VisualizaClick refuses to go on with
    // -1.
    rgTipoDocumento->setItemIndex(-1);
    g->addWidget(rgTipoDocumento, 0, 0, 1, 4);
    edSerie = campo(corpo, "edSerie", 60);
    edGrau1 = campo(corpo, "edGrau1", 60);
    edGrau2 = campo(corpo, "edGrau2", 80);
    edVias = campo(corpo, "edVias", 60);
    edVias->setValidator(new QIntValidator(0, 999, edVias));
    AdrockDateTimeEdit3 = new QTimeEdit(corpo);
    AdrockDateTimeEdit3->setObjectName("AdrockDateTimeEdit3");
    AdrockDateTimeEdit3->setDisplayFormat("HH:mm");
    AdrockDateTimeEdit3->setTime(QTime(0, 0));
    edNumeroLacre = campo(corpo, "edNumeroLacre", 140);
    edMeioTransporte = campo(corpo, "edMeioTransporte", 0);
    edPlaca = campo(corpo, "edPlaca", 100);
    Memo1 = new TMemo(corpo);
    Memo1->setObjectName("Memo1");
    Memo1->setFixedHeight(70);
    LblSIF = fw::label(corpo, "LblSIF", "SIF");
    EdtSif = campo(corpo, "EdtSif", 100);
    edtEstabelecimentoOrigem = campo(corpo, "edtEstabelecimentoOrigem", 0);
    int l = 1;
    // Adds one grid row of one or two labelled fields and moves l on, so the order of the calls is
    // the order on screen. The rows added by hand below advance l themselves.
    const auto linha = [&](const char* rotulo, QWidget* w, const char* rotulo2 = nullptr, QWidget* w2 = nullptr) {
        g->addWidget(fw::label(corpo, "", rotulo), l, 0);
        g->addWidget(w, l, 1, Qt::AlignLeft);
        if (rotulo2) {
            g->addWidget(fw::label(corpo, "", rotulo2), l, 2);
            g->addWidget(w2, l, 3);
        }
        ++l;
    };
    linha("Série", edSerie, "Vias", edVias);
    auto* graus = new QWidget(corpo);
    auto* gl = new QHBoxLayout(graus);
    gl->setContentsMargins(0, 0, 0, 0);
    gl->addWidget(edGrau1);
    gl->addWidget(edGrau2);
    linha("Graus", graus, "Hora Lacre", AdrockDateTimeEdit3);
    linha("Número Lacre", edNumeroLacre, "Placa", edPlaca);
    g->addWidget(fw::label(corpo, "", "Meio Transporte"), l, 0);
    g->addWidget(edMeioTransporte, l++, 1, 1, 3);
    g->addWidget(LblSIF, l, 0);
    g->addWidget(EdtSif, l++, 1, Qt::AlignLeft);
    g->addWidget(fw::label(corpo, "", "Estabelecimento de Origem"), l, 0);
    g->addWidget(edtEstabelecimentoOrigem, l++, 1, 1, 3);
    g->addWidget(fw::label(corpo, "", "Observações"), l, 0, Qt::AlignTop);
    g->addWidget(Memo1, l++, 1, 1, 3);
    g->setColumnStretch(3, 1);
    // l is now the row after the last field; giving it the spare height keeps the fields together
    // at the top.
    g->setRowStretch(l, 1);
    fw::layoutOf(this)->addWidget(corpo, 1);
    resize(620, 420);
}

TF_Rel_Nota_Avulsa_Certificado_Inspecao::~TF_Rel_Nota_Avulsa_Certificado_Inspecao() {
    // A newer form may have taken the pointer over, so it is cleared only if it still points here.
    if (F_Rel_Nota_Avulsa_Certificado_Inspecao == this) F_Rel_Nota_Avulsa_Certificado_Inspecao = nullptr;
}

// The note set by the caller wins; otherwise the current row of the open note list is used. Null
// means there is no note, and callers must test for it.
QVariant TF_Rel_Nota_Avulsa_Certificado_Inspecao::notaAtual() const {
    if (!sequencialNotaSaida.isNull()) return sequencialNotaSaida;
    if (F_Nota_Avulsa && F_Nota_Avulsa->Q_Nota_Saida->Active() && !F_Nota_Avulsa->Q_Nota_Saida->IsEmpty())
        return F_Nota_Avulsa->Q_Nota_Saida->FieldByName("SEQUENCIAL_NOTA_SAIDA")->Value();
    return {};
}

// Looks for the company in the note, then in the list form's combo, then in the free function
// EmpresaAtual(), whose name differs from this method's by its first letter alone.
QVariant TF_Rel_Nota_Avulsa_Certificado_Inspecao::empresaAtual() const {
    const QVariant nota = notaAtual();
    if (!nota.isNull()) {
        const QVariant e = BuscaCampo("KARVO_MAT.NOTA_SAIDA", "CODIGO_EMPRESA", "SEQUENCIAL_NOTA_SAIDA", {}, nota);
        if (!e.isNull()) return e;
    }
    if (F_Nota_Avulsa && !F_Nota_Avulsa->combo_empresas->KeyValue().isNull()) return F_Nota_Avulsa->combo_empresas->KeyValue();
    return EmpresaAtual();
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::FormShow(QObject* Sender) {
    TF_Print_Form::FormShow(Sender);
    const QVariant empresa = empresaAtual();
    // This query stays open after the form is shown, because imprimeBloco reads it at print time.
    // The parameters query is done with once the fields are filled, and is closed at the end.
    Q_Verifica_Imprime_Dados->Close();
    Q_Verifica_Imprime_Dados->ParamByName("EMPRESA")->setValue(empresa);
    Q_Verifica_Imprime_Dados->Open();
    Q_Parametro_Impressao->Close();
    Q_Parametro_Impressao->ParamByName("EMPRESA")->setValue(empresa);
    Q_Parametro_Impressao->Open();
    // Without a parameter row the fields keep their content. With one, nulls have already become
    // series '1', degrees '0' and 3 copies in the SQL.
    if (!Q_Parametro_Impressao->IsEmpty()) {
        edSerie->setText(Q_Parametro_Impressao->FieldByName("SERIE")->AsString());
        edGrau1->setText(Q_Parametro_Impressao->FieldByName("GRAUS")->AsString());
        edVias->setText(Q_Parametro_Impressao->FieldByName("VIAS")->AsString());
    }
    edGrau2->setText("GRAUS");
    // The emptiness test comes first so that no field is read from an empty result. The SIF field
    // shows only when the parameter is 1, and is emptied otherwise.
    const bool sif = !Q_Parametro_Impressao->IsEmpty() && Q_Parametro_Impressao->FieldByName("INFORMAR_NUMERO_SIF")->AsInteger() == 1;
    EdtSif->setVisible(sif);
    LblSIF->setVisible(sif);
    EdtSif->setText(sif ? BuscaCampo("KARVO_FIS.EMPRESA", "SIF", "CODIGO_EMPRESA", {}, EmpresaAtual()).toString() : QString());
    Q_Parametro_Impressao->Close();
}

// Hands its own Sender on, which is how the shared handler tells direct printing from preview.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::B_ImprimeClick(QObject* Sender) { B_VisualizaClick(Sender); }

// Runs the whole print: checks the choice and the note, opens the queries, sizes the page, then
// opens the job and runs the routine. Each early return comes before Abrir, so a refused print
// leaves no job behind.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::B_VisualizaClick(QObject* Sender) {
    const int tipo = rgTipoDocumento->ItemIndex();
    if (tipo < 0) {
        MessageDlg(QString::fromUtf8("Informe o tipo de Documento para imprimir!"), mtInformation, mbOK);
        return;
    }
    const QVariant nota = notaAtual();
    if (nota.isNull()) {
        MessageDlg(QString::fromUtf8("Nenhuma nota fiscal escolhida para imprimir o certificado ou a guia!"), mtError,
                   mbOK);
        return;
    }
    const QString guia = RetornaConfiguracao("imprime_guia_transito").toString().trimmed();
    const QString certificado = RetornaConfiguracao("imprime_certificado_inspecao").toString().trimmed();
    // This depends on the configured guide, not on the chosen type, so with that setting a
    // certificate runs on this variant too, without DATA_EMISSAO. The new text stays for the life
    // of the form.
    if (guia == "ex_impressao_guia_transito_fennbrok") Q_Relatorio->SQL().setText(Q_RelatorioZentabo->SQL().Text());
    Q_Relatorio->Close();
    Q_Relatorio->ParamByName("NOTA_SAIDA")->setValue(nota);
    Q_Relatorio->Open();
    if (Q_Relatorio->IsEmpty()) {
        MessageDlg(QString::fromUtf8("Não há produtos para imprimir!"), mtError, mbOK);
        return;
    }
    // Reopened for each print, because imprimeBloco opens this query only when it is closed and
    // would otherwise keep the company of an earlier note.
    abreEmpresaNota();
    RDprint1->Preview = Sender == B_Visualiza;
    const Documento documento = tipo == 0 ? Documento::Guia : Documento::Certificado;
    const QString rotina = documento == Documento::Guia ? guia : certificado;
    bool comestivel = false;
    // Done before the geometry, which depends on the answer, and before Abrir, so that stopping
    // inside the check leaves no open job.
    if (documento == Documento::Guia && certificados::DependeComestivel(rotina)) {
        layout_comestivel = VerificaProdutoComestivelNaoComestivel();
        comestivel = layout_comestivel == 1;
    }
    const certificados::Geometria g = certificados::GeometriaRotina(documento, rotina, comestivel);
    // The page must have its size before Abrir. Zeros are skipped; a spacing other than 8 means 6
    // lines per inch, and a pitch other than 20 means 17 characters per inch.
    if (g.linhas) RDprint1->TamanhoQteLinhas = g.linhas;
    if (g.colunas) RDprint1->TamanhoQteColunas = g.colunas;
    if (g.lpp) RDprint1->TamanhoQteLPP = g.lpp == 8 ? textprint::Espacamento::Oito : textprint::Espacamento::Seis;
    if (g.cpi) RDprint1->FonteTamanhoPadrao = g.cpi == 20 ? textprint::Pitch::S20cpp : textprint::Pitch::S17cpp;
    // Lets VerificaDiversos decide afresh for this job.
    ChecouDiversos = false;
    RDprint1->Abrir();
    try {
        if (documento == Documento::Guia)
            ExecutaImpressaoGuia();
        else
            ExecutaImpressaoCertificado();
        // For direct printing the printer dialog comes after the routine has written the pages;
        // cancelling it throws them away. A preview skips the dialog.
        if (!RDprint1->Preview && !RDprint1->Setup()) {
            RDprint1->Descartar();
            return;
        }
    } catch (...) {
        RDprint1->Descartar();  // no job stays open
        throw;
    }
    RDprint1->Fechar();
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ExecutaImpressaoCertificado() {
    // The routine expects the address of a pointer to the form, so a local one is needed. It lives
    // until the call returns, so a routine must not keep that address.
    TF_Rel_Nota_Avulsa_Certificado_Inspecao* variavel = this;
    try {
        ExecutaRotinaImpressao(RetornaConfiguracao("imprime_certificado_inspecao").toString().trimmed(), &variavel);
    } catch (const ErroCarregandoDll&) {
        throw std::runtime_error(
            QString::fromUtf8("Não foi possível executar a impressão do(s) certificado(s) sanitário!").toStdString());
    }
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ExecutaImpressaoGuia() {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao* variavel = this;
    try {
        ExecutaRotinaImpressao(RetornaConfiguracao("imprime_guia_transito").toString().trimmed(), &variavel);
    } catch (const ErroCarregandoDll&) {
        throw std::runtime_error(
            QString::fromUtf8("Não foi possível executar a impressão da(s) guia(s) de transito!").toStdString());
    }
}

// Called for each product row. The first call after ChecouDiversos is cleared settles
// ImprimeDiversos for the job; later ones only refresh the two end values.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::VerificaDiversos() {
    Consignatario_Fim = Q_Relatorio->FieldByName("CONSIGNATARIO")->AsString();
    Destino_Fim = Q_Relatorio->FieldByName("DESTINO")->AsString();
    if (ChecouDiversos) return;
    ImprimeDiversos = Consignatario_Fim != Consignatario_Ini && Destino_Fim != Destino_Ini;
    ChecouDiversos = true;
}

// Returns the COMESTIVEL flag of the note's products, with null counted as 0; the caller treats 1
// as edible.
int TF_Rel_Nota_Avulsa_Certificado_Inspecao::VerificaProdutoComestivelNaoComestivel() {
    const QVariant numero = BuscaCampo("KARVO_MAT.NOTA_SAIDA", "NOTA_SAIDA", "SEQUENCIAL_NOTA_SAIDA", {}, notaAtual());
    auto q = DataModule_Library->Database1->Handle()->prepare(QStringLiteral(
        "SELECT /*PRG#8939*/ DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL "
        "  FROM KARVO_MAT.NOTA_SAIDA N, KARVO_MAT.ITEM_NOTA_SERVICO I, KARVO_VEN.PRODUTO PROD "
        " WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA AND PROD.CODIGO_PRODUTO = I.CODIGO_PRODUTO "
        "   AND N.NOTA_SAIDA = :NUMERO"));
    q->bind("NUMERO", numero);
    q->execute();
    // The product is an inner join here, unlike in the report query, so a note whose items all
    // lack a product record passes the earlier check and still ends up here.
    if (!q->next()) {
        MessageDlg(QString::fromUtf8("Não há produtos para imprimir!"), mtError, mbOK);
        Abort();
    }
    return q->value(0).toInt();
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::abreEmpresaNota() {
    Q_Empresa_Nota->Close();
    Q_Empresa_Nota->ParamByName("NOTA")->setValue(notaAtual());
    Q_Empresa_Nota->Open();
}

// ---- the totals blocks

struct TF_Rel_Nota_Avulsa_Certificado_Inspecao::Bloco {
    struct P {
        int l = 0, c = 0;
    };
    P notas, serie, peso, quantidade, temperatura, ponto, remetente, embarcador, origem;
    P cidadeEmpresa, nomeEmpresa, cliente, sifFixo, nomeEmpresa2;
    // Several fields are pairs of which one prints: consDiversos or consNome and destDiversos or
    // destino by ImprimeDiversos, transporteDados or transporte by the company's
    // IMPRIME_DADOS_CERTIFICADO. The two of a pair may therefore share a position.
    P consDiversos, consNome, transporte, transporteDados, destDiversos, destino;
    P hora, lacre, vias, cidadeData, dia, mes, ano;
    bool origemSoSemDados = false;  // the origin establishment gives way to the issuing company's data
    bool origemDigitada = false;  // the typed establishment when filled
    int corte = 0;  // shipper and issuing company's name cut to this length
    bool anoDoisDigitos = false;
    bool dataEmissao = false;  // the note's issue date instead of today
    // Every line moved down by this many.
    Bloco abaixo(int n) const {
        Bloco b = *this;
        for (P* p : {&b.notas, &b.serie, &b.peso, &b.quantidade, &b.temperatura, &b.ponto, &b.remetente, &b.embarcador,
                     &b.origem, &b.cidadeEmpresa, &b.nomeEmpresa, &b.cliente, &b.sifFixo, &b.nomeEmpresa2,
                     &b.consDiversos, &b.consNome, &b.transporte, &b.transporteDados, &b.destDiversos, &b.destino,
                     &b.hora, &b.lacre, &b.vias, &b.cidadeData, &b.dia, &b.mes, &b.ano})
            if (p->l) p->l += n;
        return b;
    }
};

using Bloco = TF_Rel_Nota_Avulsa_Certificado_Inspecao::Bloco;

namespace {

// Chooses between the two column sets of the general block. Blanks around the setting and its case
// do not matter.
bool metodoC() { return RetornaConfiguracao("calculo_faturamento").toString().trimmed().toUpper() == "METODO_C"; }

}  // namespace

// Prints the fields of a totals block, in the positions it gives. The job must be open,
// Q_Relatorio must stand on a row, and Total_Peso and Total_Quantidade must already be summed by
// the routine.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::imprimeBloco(const Bloco& b) {
    TQuery& q = *Q_Relatorio;
    const bool dados = !Q_Verifica_Imprime_Dados->IsEmpty() &&
                       Q_Verifica_Imprime_Dados->FieldByName("IMPRIME_DADOS_CERTIFICADO")->AsInteger() == 1;
    if (!Q_Empresa_Nota->Active()) abreEmpresaNota();
    // A field that would run past the page's last column, as printed, ends on it.
    const auto imp = [this](const Bloco::P& p, const QString& t, unsigned estilo = textprint::Comprimido) {
        // Makes unset positions and empty values drop out here, so the calls below need no tests
        // of their own.
        if (p.l <= 0 || t.isEmpty()) return;
        // The small subtraction keeps a rounding error from adding a column, as 20.0000000001
        // would otherwise round up to 21. With 142 columns, a text 15 columns wide meant for
        // column 135 starts at 142 - 15 + 1 = 128. One wider than the page starts at column 1.
        const int largura = int(std::ceil(t.size() * RDprint1->largura(estilo) - 1e-9));
        RDprint1->ImpF(p.l, std::max(1, std::min(p.c, RDprint1->TamanhoQteColunas - largura + 1)), t, estilo);
    };
    const auto corta = [&](const QString& t) { return b.corte ? t.left(b.corte) : t; };
    const QString nomeEmpresa = Q_Empresa_Nota->FieldByName("NOME_EMPRESA")->AsString();
    const QString sifFixo = "S.I.F. " + Q_Empresa_Nota->FieldByName("SIF")->AsString();
    imp(b.notas, q.FieldByName("NOTAS")->AsString());
    imp(b.serie, edSerie->Text());
    // Same format and width as in the product lines; padding on the left keeps the last digit in
    // place whatever the size of the number.
    imp(b.peso, FormatFloat(",0.000", Total_Peso).rightJustified(15));
    imp(b.quantidade, FormatFloat(",0.00", Total_Quantidade).rightJustified(10));
    imp(b.temperatura, edGrau1->Text() + " " + edGrau2->Text());
    imp(b.ponto, q.FieldByName("PONTO_EMBARQUE")->AsString());
    imp(b.remetente, q.FieldByName("REMETENTE")->AsString());
    imp(b.embarcador, corta(q.FieldByName("EMBARCADOR")->AsString()));
    // A layout with origemSoSemDados drops the origin when the company's data are printed.
    // Otherwise the typed establishment is used if the layout allows it and it is not blank, else
    // the query's name followed by the SIF typed in the dialog.
    if (!b.origemSoSemDados || !dados) {
        const QString origem = b.origemDigitada && !edtEstabelecimentoOrigem->Text().trimmed().isEmpty()
                                   ? edtEstabelecimentoOrigem->Text().trimmed()
                                   : q.FieldByName("ESTABELECIMENTO_ORIGEM")->AsString() + "- S.I.F " + EdtSif->Text();
        imp(b.origem, origem);
    }
    if (dados) {
        imp(b.cidadeEmpresa, Q_Empresa_Nota->FieldByName("CIDADE")->AsString());
        imp(b.nomeEmpresa, corta(nomeEmpresa));
        imp(b.cliente, corta(nomeEmpresa));
        imp(b.sifFixo, sifFixo);
        imp(b.nomeEmpresa2, corta(nomeEmpresa));
    }
    if (ImprimeDiversos) {
        imp(b.consDiversos, "DIVERSOS");
        imp(b.destDiversos, "DIVERSOS");
    } else {
        imp(b.consNome, Consignatario_Ini);
        imp(b.destino, q.FieldByName("DESTINO")->AsString());
    }
    if (dados)
        imp(b.transporteDados, QString::fromUtf8("Rodoviário - ") + edMeioTransporte->Text());
    else
        imp(b.transporte, edMeioTransporte->Text());
    imp(b.hora, AdrockDateTimeEdit3->time().toString("HH:mm"));
    imp(b.lacre, edNumeroLacre->Text());
    // Two digits at least: "3" prints as "03", and an empty field counts as 0 and prints as "00".
    imp(b.vias, FormatFloat("00", edVias->Text().trimmed().toInt()));
    // A layout that sets dataEmissao needs the report variant that has DATA_EMISSAO, that is
    // SqlRelatorio(false).
    const QDate dia = b.dataEmissao ? q.FieldByName("DATA_EMISSAO")->Value().toDateTime().date() : hostdb::clock::today();
    // The city is padded on the left to 24 characters, so the comma falls in the same place for
    // shorter names; a longer name is not cut.
    imp(b.cidadeData, q.FieldByName("CIDADE")->AsString().rightJustified(24) + ",", textprint::Normal);
    imp(b.dia, dia.toString("dd"), textprint::Normal);
    imp(b.mes, NomeMes(dia.month()), textprint::Normal);
    imp(b.ano, dia.toString(b.anoDoisDigitos ? "yy" : "yyyy"), textprint::Normal);
}

namespace {

// The general certificate's positions, by billing method.
Bloco blocoGeral(bool c) {
    Bloco b;
    b.notas = {23, c ? 24 : 32};
    b.serie = {23, c ? 44 : 60};
    b.peso = {23, c ? 66 : 76};
    b.quantidade = {23, c ? 87 : 97};
    b.temperatura = {23, c ? 103 : 113};
    if (c) {
        b.ponto = {26, 31};
        b.remetente = {26, 95};
        b.embarcador = {28, 97};
    }
    b.cidadeEmpresa = {26, 37};
    b.nomeEmpresa = {26, 103};
    b.cliente = {27, c ? 25 : 33};
    b.consDiversos = {27, c ? 89 : 103};
    b.consNome = c ? Bloco::P{27, 99} : Bloco::P{26, 95};
    b.sifFixo = {28, 47};
    b.nomeEmpresa2 = {28, 103};
    b.transporte = {29, c ? 28 : 35};
    b.transporteDados = {29, 39};
    b.destDiversos = {29, 96};
    b.destino = {29, c ? 92 : 96};
    b.hora = {30, c ? 38 : 47};
    b.lacre = {30, c ? 89 : 100};
    b.vias = {31, c ? 79 : 87};
    b.dia = {34, c ? 87 : 94};
    b.mes = {34, c ? 97 : 106};
    b.ano = {34, c ? 122 : 135};
    return b;
}

// The lines 38 to 51 of both of one client's forms.
Bloco blocoLinha38() {
    // Weight and quantity are left unset, so this block prints no totals of them.
    Bloco b;
    b.notas = {38, 24};
    b.serie = {38, 60};
    b.temperatura = {38, 103};
    b.ponto = {41, 24};
    b.remetente = {41, 95};
    b.consNome = b.consDiversos = {42, 24};
    b.origem = {43, 24};
    b.origemSoSemDados = true;
    b.sifFixo = {43, 24};
    b.nomeEmpresa = {43, 24};
    b.embarcador = {43, 95};
    b.transporte = b.transporteDados = {44, 24};
    b.destino = b.destDiversos = {44, 95};
    b.hora = {45, 24};
    b.lacre = {46, 24};
    b.vias = {47, 24};
    b.cidadeData = {51, 40};
    b.dia = {51, 66};
    b.mes = {51, 72};
    b.ano = {51, 90};
    return b;
}

}  // namespace

// Also closes both built-in routines, the guide included, through imprimeFormulario.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisCertificadoSanitario() { imprimeBloco(blocoGeral(metodoC())); }

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisCertificadoSanitarioDrosmet() { imprimeBloco(blocoLinha38()); }

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoDrosmet() { imprimeBloco(blocoLinha38()); }

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoZentabo() {
    if (!metodoC()) {
        imprimeBloco(blocoGeral(false));
        return;
    }
    Bloco b = blocoGeral(true);
    b.ponto = {24, 31};
    b.remetente = {24, 95};
    b.cliente = {25, 25};
    b.consNome = {25, 99};
    b.consDiversos = {25, 89};
    b.embarcador = {26, 97};
    b.origem = {26, 31};
    b.cidadeEmpresa = b.nomeEmpresa = b.sifFixo = b.nomeEmpresa2 = {};
    b.transporte = {27, 28};
    b.transporteDados = {27, 39};
    b.destino = {27, 92};
    b.destDiversos = {27, 96};
    b.hora = {28, 38};
    b.lacre = {28, 89};
    b.vias = {29, 79};
    b.cidadeData = {32, 60};
    b.dia = {32, 87};
    b.mes = {32, 97};
    b.ano = {32, 122};
    imprimeBloco(b);
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoZentaboPomerwid() {
    const bool c = metodoC();
    // The general block one line lower, with shipper and company name cut to 35 characters.
    Bloco b = blocoGeral(c).abaixo(1);
    b.corte = 35;
    b.dia.l = b.mes.l = b.ano.l = 34;
    if (c) {
        // The city and its comma take 25 characters, so the field starts 26 columns to the left of
        // the day: 87 - 26 = 61.
        b.cidadeData = {34, b.dia.c - 26};
        b.anoDoisDigitos = true;
    }
    imprimeBloco(b);
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoYelbrant() {
    // Positions of its own, the same for both billing methods. Of the layouts here it is the one
    // that accepts the typed establishment and dates the form by the note's issue.
    Bloco b;
    b.notas = {24, 30};
    b.serie = {24, 58};
    b.peso = {24, 72};
    b.quantidade = {24, 92};
    b.temperatura = {24, 110};
    b.ponto = {27, 30};
    b.remetente = {27, 95};
    b.cliente = {28, 30};
    b.sifFixo = {28, 70};
    b.consNome = b.consDiversos = {28, 95};
    b.embarcador = {29, 95};
    b.origem = {29, 30};
    b.origemDigitada = true;
    b.cidadeEmpresa = {29, 70};
    b.transporte = b.transporteDados = {30, 30};
    b.destino = b.destDiversos = {30, 95};
    b.hora = {31, 40};
    b.lacre = {31, 95};
    b.vias = {32, 85};
    b.cidadeData = {35, 60};
    b.dia = {35, 87};
    b.mes = {35, 97};
    b.ano = {35, 122};
    b.dataEmissao = true;
    imprimeBloco(b);
}
