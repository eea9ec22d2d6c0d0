// Placeholder: no embedded archive yet.
