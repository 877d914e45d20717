// The checks the route planner's import applies to each planned order and to
// the vehicle of a route.
#include "integrations/monitoring_ravex/ravex.h"

#include <hostdb/hostdb.h>
#include <ui/guard.h>

namespace integracao::monitoramento::ravex {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

QString numero(double d) { return QString::number(d, 'f', 0); }

}  // namespace

// True means the order must be turned away. An order number that does not exist at all also counts
// zero rows, so it is reported with the same message as one of another company.
bool RotaRavex::PedidoOutraEmpresa(FrameMonitoramentoViagens& f, int AEmpresa, double APedido) {
    const QVariant n = f.sessao().scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_VEN.PEDIDO "
                                                        " WHERE SEQUENCIAL_PEDIDO = :p AND CODIGO_EMPRESA = :e"),
                                         {{"p", APedido}, {"e", AEmpresa}});
    if (n.toInt() > 0) return false;
    f.exibirLog(u8("Pedido não é da empresa corrente"), kVermelho);
    return true;
}

// The inner join counts the order only if its manifest row exists. An order with a null
// SEQUENCIAL_ROMANEIO, or one pointing to no manifest, is therefore free and gives false.
bool RotaRavex::PedidoVinculadoRomaneio(FrameMonitoramentoViagens& f, int AEmpresa, double APedido) {
    const QVariant n = f.sessao().scalar(
        QStringLiteral("SELECT COUNT(*) FROM KARVO_VEN.PEDIDO P "
                       "  JOIN KARVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO "
                       " WHERE P.SEQUENCIAL_PEDIDO = :p AND P.CODIGO_EMPRESA = :e"),
        {{"p", APedido}, {"e", AEmpresa}});
    if (n.toInt() == 0) return false;
    f.exibirLog(u8("Pedido já está vinculado a um romaneio"), kVermelho);
    return true;
}

// An order of another company counts zero here and passes as not cancelled, so this check does not
// replace PedidoOutraEmpresa. ARomaneio serves only the message.
bool RotaRavex::PedidoCancelado(FrameMonitoramentoViagens& f, int AEmpresa, double APedido, double ARomaneio) {
    const QVariant n = f.sessao().scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_VEN.PEDIDO "
                                                        " WHERE SEQUENCIAL_PEDIDO = :p AND CODIGO_EMPRESA = :e "
                                                        "   AND SITUACAO IN ('C', 'R')"),
                                         {{"p", APedido}, {"e", AEmpresa}});
    if (n.toInt() == 0) return false;
    f.exibirLog(u8("O Pedido ") + numero(APedido) + u8(" está cancelado e não será vinculado ao Romaneio ") +
                    numero(ARomaneio),
                kVermelho);
    return true;
}

// Gives the code of the active vehicle with this plate, or records an inconsistency and aborts; it
// never returns null.
QVariant RotaRavex::ValidaVeiculoRoteirizador(FrameMonitoramentoViagens& f, const QString& APlaca, int AEmpresa,
                                              double ARomaneio) {
    hostdb::Session& s = f.sessao();
    // Hyphens and blanks are dropped on both sides, so ABC-1234 matches ABC 1234, but letter case
    // still counts. MIN picks the lowest code among duplicates and yields null when no vehicle
    // matches, which the next test relies on.
    const QVariant codigo = s.scalar(
        QStringLiteral("SELECT MIN(CODIGO_EQUIPAMENTO) FROM KARVO_FRO.EQUIPAMENTO "
                       " WHERE ATIVO_INATIVO = 'A' "
                       "   AND REPLACE(REPLACE(PLACA, '-', ''), ' ', '') = REPLACE(REPLACE(:placa, '-', ''), ' ', '')"),
        {{"placa", APlaca}});
    if (!codigo.isNull()) return codigo;
    // The problem concerns the route's vehicle and not one order, so SEQUENCIAL_PEDIDO is written
    // as 0.
    s.execute(QStringLiteral("INSERT INTO KARVO_VEN.RETORNO_ROTEIRIZADOR_INCONSIS (ID_INCONSISTENCIA, "
                             "SEQUENCIAL_ROMANEIO, DESCRICAO_INCONSISTENCIA, CODIGO_EMPRESA, DATA_IMPORTACAO, "
                             "SEQUENCIAL_PEDIDO, PLACA) "
                             "VALUES (KARVO_VEN.SQ_RETORNO_ROTEIRIZADOR_INCON.NEXTVAL, :r, :d, :e, SYSDATE, 0, :placa)"),
              {{"r", ARomaneio}, {"d", u8("Veículo não cadastrado.")}, {"e", AEmpresa}, {"placa", APlaca}});
    // The import's open transaction keeps the inconsistency with it.
    if (s.inTransaction()) s.commit();
    f.exibirLog(u8("Atenção! Veículo não cadastrado, verifique no console de integração"), kVermelho);
    // Thrown after the commit, so a rollback made by whoever catches the abort cannot remove the
    // inconsistency row. That commit also makes permanent what the open transaction had done
    // before.
    throw EAbort();
}

}  // namespace integracao::monitoramento::ravex
