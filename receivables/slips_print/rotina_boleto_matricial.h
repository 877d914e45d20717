#pragma once
// The matrix slip routines a bank's PROCEDURE_IMPRIME_BOLETO names. A
// routine receives the address of ArgumentosRotinaBoleto: the form's print
// query (text and parameters set, not opened) and its text-print component.

class TQuery;
class TRDprint;

namespace receivables::slips_print {

struct ArgumentosRotinaBoleto {
    TQuery** query;
    TRDprint** rdprint;
};

// The routine of this plug-in: one slip of 24 lines a title, numbered from
// the first slip number on.
extern const char* const kRotinaBoletoPadrao;  // "IMPRIME_BOLETO_PADRAO"

// Registers the routines (once).
void RegistraRotinasBoleto();

// Lays the slips of the query out on the component's pages (no output).
void ImprimeBoletosMatricial(TQuery& query, TRDprint& rdprint);

}  // namespace receivables::slips_print
