// The prefix before every error message: "Vantle plugin: " and, inside a batch file, its name and line.
#pragma once

int PrintErrorContext();
