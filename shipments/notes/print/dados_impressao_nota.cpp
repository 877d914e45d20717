/*
 * Creates in one constructor the print datasets, the text printers and the printer dialog that a
 * print routine picks up later. A dataset gets its SQL here but is not opened, and it can be
 * reached through its own member or by name through `consultas_`, both leading to the same object.
 * The objects are created under the given owner, and this class deletes none of them. `pula_linha`
 * depends on a routine having opened `F` first.
 */
#include "shipments/notes/print/dados_impressao_nota.h"

#include "shipments/notes/print/consultas_impressao.h"
#include "shipments/notes/print/textos_impressao.h"

#include "framework/routines/utilities.h"

#include <data/data.h>
#include <textprint/rdprint.h>
#include <ui/dialogs.h>

#include <stdexcept>

namespace {

TRDprint* impressora(QObject* owner, const char* nome, int linhas, int colunas, textprint::Pitch pitch) {
    auto* r = new TRDprint(owner);
    r->setObjectName(QLatin1String(nome));
    r->TamanhoQteLinhas = linhas;
    r->TamanhoQteColunas = colunas;
    r->FonteTamanhoPadrao = pitch;
    r->TamanhoQteLPP = textprint::Espacamento::Seis;
    r->Opcoes.modelo = textprint::Modelo::EscP;
    // Set on the printer itself, so a routine can hand over accented Portuguese text without
    // converting it first.
    r->FiltroTexto = [](const QString& t) { return RemoveAcentos(t); };
    return r;
}

}  // namespace

TDadosImpressaoNota::TDadosImpressaoNota(QObject* owner) {
    // Addresses of the members, so that the loop below can fill them. The pairing with
    // `ConsultasImpressao()` is by position alone: two entries out of order would give a member
    // the SQL of another dataset, while the lookup by name would still be right.
    TQuery** campos[] = {&Q_Imprime_Nota,
                         &Q_Item_Nota,
                         &Q_Item_Nota_MetodoC,
                         &Q_Fatura,
                         &Q_TituloNota,
                         &Q_Observacao,
                         &Q_Observacao_MetodoC,
                         &Q_ObservacaoRurezadu,
                         &Q_Resumo,
                         &Q_Ipi,
                         &Q_Impressao_Duplicata,
                         &Q_Impressao_Duplicata_MetodoC,
                         &Q_Duplicata_Rurezadu,
                         &Q_DuplicataSemTitulo,
                         &Q_Atualiza_Nota,
                         &Q_Atualiza_NotaC,
                         &Q_Atualiza_Titulo,
                         &Q_Item_Pedido,
                         &Q_Item_Nota_Frig,
                         &Q_Item_Nota_Geral,
                         &Q_Item_Nota_Farnolt,
                         &Q_Item_Nota_Drovik,
                         &Q_Fatura_Drovik,
                         &Q_Item_Nota_Sardelo,
                         &Q_Impressao_Duplicata_Quisbane,
                         &Q_Obs_Quisbo,
                         &Q_Exportacao_Frete_Menvaro,
                         &Q_Impressao_Duplicatas_Notas,
                         &Q_Titulo_Observacao,
                         &Q_SomaPesoNotas,
                         &Q_PesoNota,
                         &Q_TipoFrete,
                         &Q_Frete,
                         &Q_Nota_Farinha,
                         &Q_PesoFrigorifico,
                         &Q_VerificaPauta,
                         &Q_VerificaReducao,
                         &Q_ManifestoCarga,
                         &Q_Empresa,
                         &Q_PesquisaEmpresa};
    const auto& textos = shipments::ConsultasImpressao();
    // Compares the counts, not the order, and only where Q_ASSERT is active. A new dataset
    // therefore needs its text and its member at the same position of both lists.
    Q_ASSERT(std::size(campos) == size_t(textos.size()));
    for (qsizetype i = 0; i < textos.size(); ++i) {
        auto* q = new TQuery(owner);
        q->setObjectName(QLatin1String(textos[i].nome));
        q->setDatabaseName(QStringLiteral("Data_Base"));
        q->SQL().setText(textos[i].sql);
        *campos[i] = q;
        // The key is the object name as well, so SQL appended through the member is also what a
        // caller gets by name.
        consultas_.insert(QLatin1String(textos[i].nome), q);
    }

    using textprint::Pitch;
    RDprint = impressora(owner, "RDprint", 72, 170, Pitch::S20cpp);
    RDprint1 = impressora(owner, "RDprint1", 64, 80, Pitch::S17cpp);
    RDPrintDup = impressora(owner, "RDPrintDup", 36, 80, Pitch::S10cpp);
    RDprint2 = impressora(owner, "RDprint2", 66, 80, Pitch::S12cpp);
    RDprint3 = impressora(owner, "RDprint3", 66, 80, Pitch::S12cpp);
    RDprint4 = impressora(owner, "RDprint4", 66, 80, Pitch::S10cpp);
    PrintDialog1 = new TPrintDialog(owner);
    PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));
}

// If a routine left `F` open, QFile's own destructor closes it here.
TDadosImpressaoNota::~TDadosImpressaoNota() = default;

// The `shipments::` qualifier is needed here and in the next two helpers: without it the call
// would find this member again and recurse without end.
QString TDadosImpressaoNota::RetZero(const QString& texto, int largura) { return shipments::RetZero(texto, largura); }
QString TDadosImpressaoNota::RetRec(const QString& texto, int largura) { return shipments::RetRec(texto, largura); }
QString TDadosImpressaoNota::RetSpace(const QString& texto, int largura) { return shipments::RetSpace(texto, largura); }

void TDadosImpressaoNota::pula_linha(int num) {
    // Stops a routine that feeds lines before opening its file, with an error the user can read.
    if (!F.isOpen()) throw std::runtime_error("O arquivo de impressão não está aberto.");
    shipments::pula_linha(F, num);
}

// The match is exact and case-sensitive: "Q_Fatura" is found, "q_fatura" gives null, so the caller
// tests the result.
TQuery* TDadosImpressaoNota::ConsultaImpressao(const QString& nome) const { return consultas_.value(nome); }
