/*
 * Prints slips as plain text pages on a text-print component. The registered routine unpacks the
 * caller's argument, lets the layout function turn each query row into one page, and then either
 * prints the pages or throws them away. The small helpers make a missing column an empty text or a
 * zero.
 */
#include "receivables/slips_print/rotina_boleto_matricial.h"

#include "framework/routines/print_routines.h"

#include <data/data.h>
#include <data/format.h>
#include <textprint/rdprint.h>

namespace receivables::slips_print {

const char* const kRotinaBoletoPadrao = "IMPRIME_BOLETO_PADRAO";

namespace {

QString campo(TQuery& q, const char* nome) {
    TField* f = q.FindField(QLatin1String(nome));
    return f ? f->AsString().trimmed() : QString();
}

QString data(TQuery& q, const char* nome) {
    TField* f = q.FindField(QLatin1String(nome));
    return f && !f->IsNull() ? f->AsDateTime().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Right-aligned to 14 characters, the width of 999,999,999.99, so amounts end in the same column;
// a zero gets ten blanks before it.
QString valor(TQuery& q, const char* nome) {
    TField* f = q.FindField(QLatin1String(nome));
    return FormatFloat(QStringLiteral("###,###,##0.00"), f ? f->AsFloat() : 0).rightJustified(14);
}

}  // namespace

void RegistraRotinasBoleto() {
    // The static's initializer runs on the first call alone; later calls register nothing.
    static const bool feito = [] {
        RegistraRotinaImpressao(QLatin1String(kRotinaBoletoPadrao), [](void* variavel) {
            auto* a = static_cast<ArgumentosRotinaBoleto*>(variavel);
            TRDprint& rd = **a->rdprint;
            ImprimeBoletosMatricial(**a->query, rd);
            // Setup is asked only when there are pages; no page, or a false Setup, discards the
            // job.
            if (rd.Paginas() > 0 && rd.Setup())
                rd.Fechar();
            else
                rd.Descartar();
        });
        return true;
    }();
    (void)feito;
}

void ImprimeBoletosMatricial(TQuery& q, TRDprint& rd) {
    q.Open();
    rd.Abrir();
    // Each row repeats the first slip number, so the first row is enough. Eleven digits do not fit
    // 32 bits, hence qlonglong.
    qlonglong numero = q.IsEmpty() ? 0 : qlonglong(q.FieldByName(QStringLiteral("numero_primeiro_boleto"))->AsFloat());
    bool primeira = true;
    // The number follows the row order: from 100, the third row prints 00000000102.
    for (q.First(); !q.Eof(); q.Next(), ++numero) {
        // Breaking before each slip but the first leaves no blank page at the end.
        if (!primeira) rd.Novapagina();
        primeira = false;
        rd.Imp(2, 2, campo(q, "nome_empresa") + QStringLiteral(" - CNPJ ") + campo(q, "cnpj"));
        rd.Imp(3, 2, QStringLiteral("Boleto: ") + QString::number(numero).rightJustified(11, QLatin1Char('0')));
        rd.Imp(3, 60, QStringLiteral("Vencimento: ") + data(q, "data_vencimento"));
        rd.Imp(5, 2, QStringLiteral("Documento: ") + campo(q, "numero_titulo"));
        rd.Imp(5, 40, QStringLiteral("Emissão: ") + data(q, "data_emissao"));
        rd.Imp(5, 60, QStringLiteral("Valor: ") + valor(q, "valor"));
        rd.Imp(7, 2, QStringLiteral("Desconto: ") + valor(q, "valor_desconto"));
        rd.Imp(7, 40, QStringLiteral("até ") + data(q, "data_desconto"));
        rd.Imp(9, 2, QStringLiteral("Mora diária: ") + valor(q, "mora_diaria"));
        rd.Imp(13, 2, QStringLiteral("Sacado: ") + campo(q, "razao_social"));
        rd.Imp(14, 2, QStringLiteral("CNPJ: ") + campo(q, "cnpj_cliente"));
        rd.Imp(15, 2, campo(q, "endereco_bairro_cliente"));
        rd.Imp(16, 2, campo(q, "cep_cidade_cliente") + QStringLiteral("/") + campo(q, "uf"));
        rd.Imp(18, 2, QStringLiteral("Cliente/Representante: ") + campo(q, "codigo_cliente_representante"));
    }
    q.Close();
}

}  // namespace receivables::slips_print
