#include "purchase/orders/settlement_reports/relatorio_acerto_form.h"

void TF_OrdemCompraDetalheRelAdiantamento::B_EnviaClick(QObject*) { EnviarEmail(); }

void TF_OrdemCompraDetalheRelAdiantamento::EnviarEmail() {}

void TF_OrdemCompraDetalheRelAdiantamento::GerarArquivosRomaneio() {}
