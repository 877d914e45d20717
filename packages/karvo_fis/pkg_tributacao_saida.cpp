// KARVO_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_DEVOLUCAO_GADO(note): the ICMS
// rows (tax 1) of a cattle return note in KARVO_FIS.TRIBUTACAO_SAIDA. Rule:
// the note's rows are replaced by one row per item with an ICMS rate, with
// the item's base, rate, value and nature (ATUALIZAR_ITEM_NOTA_SERVICO wrote
// them).
#include "package_args.h"
#include "registro.h"

#include <vector>

namespace hostdb {
namespace {

QVariant geraTributacaoDevolucaoGado(CallContext& c) {
    const Params nota{{"NOTA", packages::numberArg(c.arg(0))}};
    c.session.execute("DELETE FROM KARVO_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA", nota);
    std::vector<QVariant> itens;
    {
        auto q = c.session.prepare(
            "SELECT SEQUENCIAL_ITEM_NOTA_SERVICO FROM KARVO_MAT.ITEM_NOTA_SERVICO "
            "WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA AND NVL(ICMS, 0) > 0 ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO");
        q->bind("NOTA", nota.front().second);
        q->execute();
        while (q->next()) itens.push_back(q->value(0));
    }
    for (const QVariant& item : itens)
        c.session.execute(
            "INSERT INTO KARVO_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
            "SEQUENCIAL_ITEM_NOTA_SERVICO, CODIGO_TIPO_IMPOSTO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, "
            "VALOR) SELECT KARVO_FIS.SQ_TRIBUTACAO_SAIDA.NEXTVAL, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_ITEM_NOTA_SERVICO, "
            "1, CODIGO_NATUREZA_OPERACAO, NVL(BASE_ICMS, 0), ICMS, NVL(VALOR_ICMS, 0) FROM KARVO_MAT.ITEM_NOTA_SERVICO "
            "WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = :ITEM",
            {{"ITEM", item}});
    return {};
}

}  // namespace

namespace packages::karvo_fis {

void registraPkgTributacaoSaida() {
    const Routine rotinas[] = {
        {"KARVO_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_DEVOLUCAO_GADO", false, 1, 1, {}, geraTributacaoDevolucaoGado},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_fis
}  // namespace hostdb
