/*
 * Builds and previews a report of the differences recorded for bank slips: one line per changed
 * field, with its old and new value. The constructor fixes the query text,
 * ppR_DivergenciaHomologacao lays out a document over that query, and
 * Pr_ImprimeDivergenciaHomologacao opens the query, builds the document and shows it in the
 * preview. The document reads its rows through a pipeline the form owns, so the form and the open
 * query must outlast the document's use.
 */
#include "receivables/slips_engine/rel_divergencia_homologacao.h"

#include "framework/reports/preview.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <report/dataset_pipeline.h>
#include <report/document.h>

TF_Rel_DivergenciaHomologacao* F_Rel_DivergenciaHomologacao = nullptr;

TF_Rel_DivergenciaHomologacao::TF_Rel_DivergenciaHomologacao(QWidget* owner) : TFilter(owner) {
    setObjectName(QStringLiteral("F_Rel_DivergenciaHomologacao"));
    setCaption(QString::fromUtf8("Divergências Homologação Boleto"));
    Q_DivergenciaHomologacaoBoleto = new TQuery(this);
    Q_DivergenciaHomologacaoBoleto->setObjectName(QStringLiteral("Q_DivergenciaHomologacaoBoleto"));
    Q_DivergenciaHomologacaoBoleto->setDatabaseName(QStringLiteral("Data_Base"));
    // There is no WHERE clause, so a run covers the whole divergence table. The joins are inner: a
    // divergence whose account, title, company, collection type, branch or bank row is absent
    // drops out of the report. Company 7 prints as "(07)" followed by its name.
    Q_DivergenciaHomologacaoBoleto->SQL().setText(QString::fromUtf8(
        "SELECT D.SEQUENCIAL_CONTA_CORRENTE, D.ID_ESPECIE_COBRANCA || ' - ' || EC.DESCRICAO ESPECIE_COBRANCA_DESCRICAO,\n"
        "       D.SEQUENCIAL_TITULO_RECEBER,\n"
        "       '(' || LPAD(TO_CHAR(T.CODIGO_EMPRESA), 2, '0') || ')' || E.RAZAO_SOCIAL RAZAO_SOCIAL,\n"
        "       T.CODIGO_BANCO || ' - ' || B.NOME BANCO_DESCRICAO, AG.CODIGO_AGENCIA || ' - ' || AG.NOME AGENCIA_DESCRICAO,\n"
        "       CC.NUMERO_CONTA || '-' || CC.DIGITO || ' - ' || CC.NOME CONTA_DESCRICAO,\n"
        "       D.CAMPO_ALTERADO, D.VALOR_ANTIGO, D.VALOR_NOVO\n"
        "  FROM KARVO_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO D\n"
        "  JOIN KARVO_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = D.SEQUENCIAL_CONTA_CORRENTE\n"
        "  JOIN KARVO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = D.SEQUENCIAL_TITULO_RECEBER\n"
        "  JOIN KARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
        "  JOIN KARVO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = D.ID_ESPECIE_COBRANCA\n"
        "  JOIN KARVO_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA\n"
        "  JOIN KARVO_FIN.BANCO B ON B.CODIGO_BANCO = AG.CODIGO_BANCO\n"
        " ORDER BY D.CAMPO_ALTERADO"));
}

TF_Rel_DivergenciaHomologacao::~TF_Rel_DivergenciaHomologacao() {
    // Clears the global only if it points at this form, so destroying one instance leaves a
    // pointer to another intact.
    if (F_Rel_DivergenciaHomologacao == this) F_Rel_DivergenciaHomologacao = nullptr;
}

std::unique_ptr<report::Document> TF_Rel_DivergenciaHomologacao::ppR_DivergenciaHomologacao() {
    auto d = std::make_unique<report::Document>();
    // The document gets only a raw pointer. A second call replaces pipeline_ and frees the one an
    // earlier document still uses, so finish with one document before building the next.
    pipeline_ = std::make_unique<report::DataSetPipeline>(*Q_DivergenciaHomologacaoBoleto);
    d->setPipeline(pipeline_.get());
    d->title = QString::fromUtf8("Divergências Homologação Boleto");
    auto& cab = d->pageHeader();
    cab.height = 46;
    const QImage logo = LogotipoEmpresa();
    if (!logo.isNull()) cab.addImage("Logotipo", {0, 0, 30, 15}, logo);
    cab.addLabel("Titulo", {35, 2, 150, 8}, QString::fromUtf8("Divergências Homologação Boleto")).font.setPointSize(13);
    const struct { const char* nome; const char* rotulo; const char* campo; } linhas[] = {
        {"Empresa", "Empresa:", "RAZAO_SOCIAL"},
        {"Banco", "Banco:", "BANCO_DESCRICAO"},
        {"Agencia", "Agência:", "AGENCIA_DESCRICAO"},
        {"Conta", "Conta Corrente:", "CONTA_DESCRICAO"},
        {"Especie", "Espécie Cobrança:", "ESPECIE_COBRANCA_DESCRICAO"}};
    // Five rows of 5 start at 16 (16, 21, 26, 31, 36) and end at 41, where the column titles sit;
    // those end at 46, the header height. Another row means moving both.
    double y = 16;
    for (const auto& l : linhas) {
        cab.addLabel(QString("L_") + l.nome, {0, y, 32, 5}, QString::fromUtf8(l.rotulo)).font.setBold(true);
        cab.addField(QString("F_") + l.nome, {33, y, 157, 5}, l.campo);
        y += 5;
    }
    cab.addLabel("L_Campo", {0, 41, 60, 5}, QString::fromUtf8("Campo Alterado")).font.setBold(true);
    cab.addLabel("L_Antigo", {60, 41, 65, 5}, QString::fromUtf8("Valor Antigo")).font.setBold(true);
    cab.addLabel("L_Novo", {125, 41, 65, 5}, QString::fromUtf8("Valor Novo")).font.setBold(true);
    auto& det = d->detail();
    det.height = 5;
    // Positions and widths repeat those of the column titles: 60 + 65 + 65 = 190. Change them
    // together.
    for (const auto& [n, x, w] : {std::tuple{"CAMPO_ALTERADO", 0.0, 60.0}, std::tuple{"VALOR_ANTIGO", 60.0, 65.0},
                                  std::tuple{"VALOR_NOVO", 125.0, 65.0}}) {
        auto& m = det.addMemo(n, {x, 0, w, 5});
        m.field = n;
        m.wordWrap = true;
        // Wrapped text lets a long value grow its line beyond the base height of 5.
        m.stretch = true;
    }
    auto& rod = d->pageFooter();
    rod.height = 8;
    rod.addLabel("Usuario", {0, 1, 70, 5}, QString::fromUtf8("Usuário: ") + UsuarioAtual().trimmed());
    rod.addLabel("EmissaoRotulo", {70, 1, 16, 5}, QString::fromUtf8("Emissão:"));
    rod.addSystemField("Emissao", {86, 1, 50, 5}, report::SystemKind::PrintDateTime, "dd/mm/yyyy h:nn");
    rod.addSystemField("Pagina", {150, 1, 40, 5}, report::SystemKind::PageNofM);
    return d;
}

void TF_Rel_DivergenciaHomologacao::Pr_ImprimeDivergenciaHomologacao() {
    // Closing first makes a repeated run fetch fresh rows.
    Q_DivergenciaHomologacaoBoleto->Close();
    Q_DivergenciaHomologacaoBoleto->Open();
    // Locals are destroyed in reverse order, even on an exception: the preview is released first,
    // then the document, and the query closes last.
    struct Fecha {
        TQuery* q;
        ~Fecha() { q->Close(); }
    } fecha{Q_DivergenciaHomologacaoBoleto};
    std::unique_ptr<report::Document> d = ppR_DivergenciaHomologacao();
    F_Preview = TForm::Create<TF_Preview>(this);
    struct Libera {
        ~Libera() {
            TF_Preview* p = F_Preview;
            // The global is cleared before Free, so it doesn't point at a form being released.
            F_Preview = nullptr;
            if (p) p->Free();
        }
    } libera;
    F_Preview->Execute(*d);
}
