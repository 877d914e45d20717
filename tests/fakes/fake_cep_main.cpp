// karvo-fake-cep: the postal-code service fake and a document manager that
// answers every registry query with one enabled registration, on loopback,
// for trying the look-up screens by hand. Prints both addresses and serves
// until killed.
#include "tests/fakes/cep_service.h"
#include "tests/fakes/document_manager.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    fakes::CepService cep;
    cep.add({"5100508", "78780000", "Rua Bahia", "MT", "Alto Araguaia", "Centro"});
    cep.add({"5100508", "78780100", "Rua Goiás", "MT", "Alto Araguaia", "Vila Aeroporto"});
    cep.add({"5106000", "78890000", "Avenida Brasil", "MT", "Nova Terra", "Centro"});
    cep.add({"5211909", "75800000", "Rua Itarumã", "GO", "Jataí", "Centro"});
    fakes::DocumentManager manager;
    manager.answer("GET", "nfe/conscad",
                   {200, {}, "<retConsCad><infCons><cStat>111</cStat><xMotivo>Consulta cadastro com uma ocorrencia"
                             "</xMotivo><infCad><IE>283456789</IE><CNPJ>12345678000195</CNPJ><UF>GO</UF><cSit>1</cSit>"
                             "<xNome>Fazendas Reunidas Pedra Branca Ltda</xNome><ender><xLgr>Rod GO 184</xLgr>"
                             "<nro>KM 30</nro><xBairro>Zona Rural</xBairro><xMun>Alto Araguaia</xMun>"
                             "<CEP>78780000</CEP></ender></infCad></infCons></retConsCad>"});
    QTextStream out(stdout);
    out << "cep/service_address=" << cep.address() << "\nmanager_port=" << manager.baseUrl().port() << Qt::endl;
    return app.exec();
}
