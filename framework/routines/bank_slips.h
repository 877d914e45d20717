#pragma once
// Checks before printing bank slips: the homologation of the account and
// collection species, and the transmission of the title's electronic note.

#include <QString>

// True when KARVO_FIN.HOMOLOGACAO_BOLETO has a row for the species and the
// account; otherwise false, with a warning when asked.
bool BoletoHomologado(const QString& conta, bool mostraMensagem, double sequencialConta, double idEspecieCobranca);
bool PodeImprimirBoleto(double sequencialTituloReceber);
// Checks one title of each group (collection species and account) of the
// note's receivable titles; every group is checked, each may warn.
bool PodeImprimirBoletosNota(double sequencialNotaSaida);
