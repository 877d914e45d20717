#pragma once
// Pieces of the NF-e record shared by both consoles: the issuer's series
// check, the containers' shares of an exported item and the start date of a
// technical note.

#include <QDate>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace hostdb {
class Session;
}

namespace edoc::tx2 {

class ErroSerie : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A natural-person issuer emits only in series 920 to 969.
void validarSerieEmitentePessoaFisica(int serie, bool pessoaFisica);

// A quantity shared equally among `linhas` rows, each truncated to four
// decimals and the remainder on the first, as 'FM99999999990.0000'. The
// quantity is read as decimal text ("10", "10.5"); no row for `linhas` < 1.
QStringList quotasContainer(const QString& quantidade, int linhas);

// The date from which the technical note applies (KARVO_PDV.DATAVIGENCIANOTATECNICA).
QDate dataVigenciaNotaTecnica(hostdb::Session& s, const QString& nota, const QString& modelo, const QString& ambiente,
                              double versao, int empresa);
// Whether it applies on `hoje`.
bool notaTecnicaVigente(hostdb::Session& s, const QDate& hoje, const QString& nota, const QString& modelo,
                        const QString& ambiente, double versao, int empresa);

}  // namespace edoc::tx2
