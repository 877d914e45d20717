/*
 * Builds a shipment's context from the database and keeps the one shared by the forms.
 * LeContextoRomaneio only returns a value; the shared copy changes when DefineContexto or
 * LimpaContexto assigns it, or when a caller writes through the reference ContextoAtual returns.
 */
#include "shipments/context/contexto_romaneio.h"

namespace shipments {

namespace {
// Built on the first call. Later assignments go into this same object, so a reference obtained
// earlier stays valid but shows the new contents.
ContextoRomaneio& atual() {
    static ContextoRomaneio c;
    return c;
}
}  // namespace

int ContaRurezadu(hostdb::Session& s, const QVariant& romaneio) {
    return s.scalar(QStringLiteral(
                        "SELECT COUNT(*) FROM KARVO_VEN.PEDIDO P "
                        "JOIN KARVO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE "
                        "JOIN KARVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
                        "JOIN KARVO_FIN.TIPO_COMISSAO T ON T.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO "
                        "WHERE P.SEQUENCIAL_ROMANEIO = :R AND R.ID_ENTIDADE = C.ID_ENTIDADE AND T.COMPOSICAO = 'R'"),
                    {{QStringLiteral("R"), romaneio}})
        .toInt();
}

ContextoRomaneio LeContextoRomaneio(hostdb::Session& s, const QVariant& romaneio, const QVariant& empresaSelecionada,
                                    bool bloqueiaInclusao) {
    ContextoRomaneio c;
    c.SEQUENCIAL_ROMANEIO = romaneio;
    c.bloqueia_inclusao = bloqueiaInclusao;
    auto q = s.prepare(QStringLiteral("SELECT /*4492*/ CODIGO_EMPRESA, DISTRIBUIR, FRETE FROM KARVO_VEN.ROMANEIO "
                                      "WHERE SEQUENCIAL_ROMANEIO = :R"));
    q->bind(QStringLiteral("R"), romaneio);
    q->execute();
    if (q->next()) {
        c.CODIGO_EMPRESA = q->value(0);
        c.DISTRIBUIR = q->value(1).toString();
        c.FRETE = q->value(2).toString();
        c.RUREZADU = ContaRurezadu(s, romaneio);
    }
    // Runs for an unknown shipment too, where CODIGO_EMPRESA is still null and only a company
    // passed by the caller can fill the field.
    c.CODIGO_EMPRESA_SELECIONADA = empresaSelecionada.isNull() ? c.CODIGO_EMPRESA : empresaSelecionada;
    return c;
}

ContextoRomaneio& ContextoAtual() { return atual(); }
void DefineContexto(const ContextoRomaneio& contexto) { atual() = contexto; }
void LimpaContexto() { atual() = ContextoRomaneio{}; }

}  // namespace shipments
