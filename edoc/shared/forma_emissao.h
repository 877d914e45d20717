#pragma once
// An emission mode as the consoles choose it: its code (1 Normal, 2 EPEC
// for CT-e, 4 EPEC, 5 FS-DA, 6 SVC-AN, 7 SVC-RS, 8 SVC-SP, ...), its name and
// the contingency reason that goes with it.

#include <QString>

struct TFormaEmissao {
    int codigo = 0;
    QString descricao;
    QString MotivoContingencia;
};
