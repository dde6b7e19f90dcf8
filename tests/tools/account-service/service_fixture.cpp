// Every ServiceTest, in whichever file, runs on SQLite and on PostgreSQL.
#include "service_fixture.h"

namespace servicetest {

INSTANTIATE_TEST_SUITE_P(Databases, ServiceTest, ::testing::Values(Database::Sqlite, Database::Postgres), databaseName);

}  // namespace servicetest
