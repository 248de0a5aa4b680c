// Backups of the extended editor through the Windows file layer: read-only
// attributes, files held by another handle and the system's own reasons.
#include "tests/shared/backup_contract.h"
